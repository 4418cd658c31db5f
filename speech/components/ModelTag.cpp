/*
 * Writes a model tag as JSON text and compares stored text with a tag by its parsed values, not by
 * its characters.
 */
#include "speech/components/ModelTag.h"

#include <nlohmann/json.hpp>

namespace Sprekto::Components {

std::string ModelTag::ToJson() const {
    nlohmann::ordered_json json;
    json["language"] = static_cast<int>(language);
    json["lastWriteTime"] = lastWriteTime;
    return json.dump();
}

bool ModelTag::Equals(const std::string& json) const {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the next test.
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) return false;
    const auto lang = parsed.find("language");
    const auto time = parsed.find("lastWriteTime");
    if (lang == parsed.end() || time == parsed.end() || !lang->is_number_integer() ||
        !time->is_number_integer())
        return false;
    return lang->get<int>() == static_cast<int>(language) && time->get<std::int64_t>() == lastWriteTime;
}

} // namespace Sprekto::Components
