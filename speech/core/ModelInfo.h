#pragma once
// One installed model in the library's index. The all-empty value means "none".
#include <nlohmann/json.hpp>

#include <string>

namespace Sprekto::Core {

struct ModelInfo {
    std::string name;
    std::string id; // lower-case GUID, the entry's key
    std::string path;
    std::string tag; // the caller's free text

    bool operator==(const ModelInfo&) const = default;
};

// Members in the index's order; absent members read as empty, unknown ones are ignored.
void to_json(nlohmann::ordered_json& json, const ModelInfo& info);
void from_json(const nlohmann::ordered_json& json, ModelInfo& info);

} // namespace Sprekto::Core
