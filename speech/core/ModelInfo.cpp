#include "speech/core/ModelInfo.h"

namespace Sprekto::Core {

namespace {
void ReadString(const nlohmann::ordered_json& json, const char* name, std::string& value) {
    auto found = json.find(name);
    if (found != json.end() && !found->is_null()) found->get_to(value);
}
} // namespace

void to_json(nlohmann::ordered_json& json, const ModelInfo& info) {
    json =
        nlohmann::ordered_json{{"name", info.name}, {"id", info.id}, {"path", info.path}, {"tag", info.tag}};
}

void from_json(const nlohmann::ordered_json& json, ModelInfo& info) {
    ReadString(json, "name", info.name);
    ReadString(json, "id", info.id);
    ReadString(json, "path", info.path);
    ReadString(json, "tag", info.tag);
}

} // namespace Sprekto::Core
