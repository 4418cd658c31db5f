#pragma once
// Gives a list a JSON object at the top level: {"list": [...]}.
#include <nlohmann/json.hpp>

#include <vector>

namespace Sprekto::Core {

template <typename T> struct SerializableList { std::vector<T> list; };

template <typename T> void to_json(nlohmann::ordered_json& json, const SerializableList<T>& value) {
    json = nlohmann::ordered_json::object();
    json["list"] = value.list;
}

template <typename T> void from_json(const nlohmann::ordered_json& json, SerializableList<T>& value) {
    value.list.clear();
    if (!json.is_object()) return;
    auto found = json.find("list");
    if (found != json.end() && !found->is_null()) found->get_to(value.list);
}

} // namespace Sprekto::Core
