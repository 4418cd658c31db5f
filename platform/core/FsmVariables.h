#pragma once
// Named variables of a scene state machine, or the global ones shared by all.
// A variable takes the type of its last write; reading it as another type gives
// the type's default, so a script never faults on a scene's mistake.
#include <map>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace Okavel {

class FsmVariables {
public:
    using Value = std::variant<bool, int, float, std::string>;

    void SetBool(const std::string& name, bool v) { _values[name] = v; }
    void SetInt(const std::string& name, int v) { _values[name] = v; }
    void SetFloat(const std::string& name, float v) { _values[name] = v; }
    void SetString(const std::string& name, std::string v) { _values[name] = std::move(v); }
    void Set(const std::string& name, Value v) { _values[name] = std::move(v); }
    // JSON booleans, integers, numbers and strings; false for anything else.
    bool SetFromJson(const std::string& name, const nlohmann::json& value);

    bool GetBool(const std::string& name) const { return GetAs<bool>(name, false); }
    int GetInt(const std::string& name) const { return GetAs<int>(name, 0); }
    float GetFloat(const std::string& name) const { return GetAs<float>(name, 0.0f); }
    std::string GetString(const std::string& name) const { return GetAs<std::string>(name, std::string()); }
    std::optional<Value> Get(const std::string& name) const {
        auto it = _values.find(name);
        if (it == _values.end()) return std::nullopt;
        return it->second;
    }
    bool Has(const std::string& name) const { return _values.count(name) != 0; }
    void Remove(const std::string& name) { _values.erase(name); }
    void Clear() { _values.clear(); }
    const std::map<std::string, Value>& All() const { return _values; }

private:
    template <class T> T GetAs(const std::string& name, T fallback) const {
        auto it = _values.find(name);
        if (it == _values.end()) return fallback;
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return fallback;
    }
    std::map<std::string, Value> _values;
};

} // namespace Okavel
