// Result records are filled by member name: absent members keep their defaults and
// members we do not know are ignored.
#include "speech/core/PartialResult.h"
#include "speech/core/Result.h"

#include <nlohmann/json.hpp>

namespace Sprekto::Core {

namespace {

template <typename Value> void ReadMember(const nlohmann::json& object, const char* name, Value& value) {
    auto found = object.find(name);
    if (found != object.end() && !found->is_null()) found->get_to(value);
}

nlohmann::json ParseObject(const std::string& text) {
    auto json = nlohmann::json::parse(text);
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "a result must be a JSON object", &json);
    return json;
}

} // namespace

void from_json(const nlohmann::json& json, Word& word) {
    ReadMember(json, "conf", word.conf);
    ReadMember(json, "start", word.start);
    ReadMember(json, "end", word.end);
    ReadMember(json, "word", word.word);
}

void from_json(const nlohmann::json& json, Alternative& alternative) {
    ReadMember(json, "text", alternative.text);
}

PartialResult PartialResult::FromJson(const std::string& text) {
    auto json = ParseObject(text);
    PartialResult partial;
    ReadMember(json, "partial", partial.partial);
    return partial;
}

Result Result::FromJson(const std::string& text) {
    auto json = ParseObject(text);
    Result parsed;
    ReadMember(json, "result", parsed.result);
    ReadMember(json, "text", parsed.text);
    ReadMember(json, "alternatives", parsed.alternatives);
    return parsed;
}

} // namespace Sprekto::Core
