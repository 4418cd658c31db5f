#include "platform/core/FsmAction.h"

namespace Okavel {

namespace {
struct KindName {
    const char* key;
    FsmAction::Kind kind;
};
const KindName kinds[] = {{"call", FsmAction::Kind::Call},
                          {"set", FsmAction::Kind::Set},
                          {"setGlobal", FsmAction::Kind::SetGlobal},
                          {"send", FsmAction::Kind::Send},
                          {"broadcast", FsmAction::Kind::Broadcast},
                          {"wait", FsmAction::Kind::Wait},
                          {"loadScene", FsmAction::Kind::LoadScene},
                          {"activate", FsmAction::Kind::Activate},
                          {"test", FsmAction::Kind::Test},
                          {"show", FsmAction::Kind::Show},
                          {"log", FsmAction::Kind::Log},
                          {"quit", FsmAction::Kind::Quit}};

struct Comparator {
    const char* key;
    FsmAction::Comparison comparison;
};
const Comparator comparators[] = {{"equals", FsmAction::Comparison::Equals},
                                  {"notEquals", FsmAction::Comparison::NotEquals},
                                  {"less", FsmAction::Comparison::Less},
                                  {"greater", FsmAction::Comparison::Greater}};

// Reads an optional key of the given JSON kind; false (with an error) when it
// is there with another kind.
bool String(const Json& a, const char* key, std::string& out, LoadContext& c) {
    auto it = a.find(key);
    if (it == a.end()) return true;
    if (!it->is_string()) {
        c.Error(std::string("'") + key + "' must be a string");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool Number(const Json& a, const char* key, double& out, LoadContext& c) {
    auto it = a.find(key);
    if (it == a.end()) return true;
    if (!it->is_number() || it->get<double>() < 0) {
        c.Error(std::string("'") + key + "' must be a number of seconds");
        return false;
    }
    out = it->get<double>();
    return true;
}

bool Boolean(const Json& a, const char* key, bool& out, LoadContext& c) {
    auto it = a.find(key);
    if (it == a.end()) return true;
    if (!it->is_boolean()) {
        c.Error(std::string("'") + key + "' must be true or false");
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool RequiredName(const Json& a, const char* key, std::string& out, LoadContext& c) {
    // find, not [], on a const value: a missing key must be reported, not read.
    const auto it = a.find(key);
    if (it == a.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        c.Error(std::string("'") + key + "' must name something");
        return false;
    }
    out = it->get<std::string>();
    return true;
}
} // namespace

std::optional<FsmOperand> FsmOperand::Read(const Json& j, LoadContext& c) {
    FsmOperand o;
    if (j.is_object() && j.size() == 1 && (j.contains("var") || j.contains("global"))) {
        o.global = j.contains("global");
        auto& name = o.global ? j["global"] : j["var"];
        if (!name.is_string() || name.get<std::string>().empty()) {
            c.Error("a variable operand needs a variable name");
            return std::nullopt;
        }
        o.variable = name.get<std::string>();
        return o;
    }
    o.literal = j;
    return o;
}

std::optional<FsmAction> FsmAction::Read(const Json& a, LoadContext& c) {
    if (!a.is_object()) {
        c.Error("an action must be an object");
        return std::nullopt;
    }
    FsmAction action;
    const char* key = nullptr;
    for (auto& k : kinds)
        if (a.contains(k.key)) {
            if (key) {
                c.Error(std::string("an action has one kind; found '") + key + "' and '" + k.key + "'");
                return std::nullopt;
            }
            key = k.key;
            action.kind = k.kind;
        }
    if (!key) {
        c.Error("unknown action " + a.dump().substr(0, 120));
        return std::nullopt;
    }
    bool ok = true;
    switch (action.kind) {
    case Kind::Call: {
        ok = String(a, "call", action.target, c) && String(a, "result", action.result, c) &&
             Boolean(a, "resultGlobal", action.resultGlobal, c) && action.call.Load(a, c);
        for (auto& arg : action.call.arguments) {
            auto operand = FsmOperand::Read(arg, c);
            if (!operand) return std::nullopt;
            action.arguments.push_back(std::move(*operand));
        }
        break;
    }
    case Kind::Set:
    case Kind::SetGlobal: {
        ok = RequiredName(a, key, action.name, c);
        auto v = a.find("value");
        if (ok && v != a.end()) {
            auto operand = FsmOperand::Read(*v, c);
            if (!operand) return std::nullopt;
            action.value = *operand;
            if (!action.value.IsVariable() && !action.value.literal.is_boolean() &&
                !action.value.literal.is_number() && !action.value.literal.is_string()) {
                c.Error("'value' must be a boolean, number, string or {\"var\": name}");
                ok = false;
            }
        }
        break;
    }
    case Kind::Send:
        ok = RequiredName(a, "send", action.name, c) && String(a, "to", action.target, c) &&
             Number(a, "delay", action.seconds, c);
        break;
    case Kind::Broadcast:
        ok = RequiredName(a, "broadcast", action.name, c);
        break;
    case Kind::Wait:
        action.then = "FINISHED";
        if (!a["wait"].is_number() || a["wait"].get<double>() < 0) {
            c.Error("'wait' must be a number of seconds");
            ok = false;
        }
        ok = ok && String(a, "then", action.then, c);
        if (ok) action.seconds = a["wait"].get<double>();
        break;
    case Kind::LoadScene:
        ok = RequiredName(a, "loadScene", action.name, c);
        break;
    case Kind::Activate:
        ok = RequiredName(a, "activate", action.target, c) && Boolean(a, "value", action.active, c);
        break;
    case Kind::Test: {
        ok = RequiredName(a, "test", action.name, c) && Boolean(a, "global", action.global, c) &&
             String(a, "then", action.then, c) && String(a, "else", action.otherwise, c);
        action.value.literal = true;
        int found = 0;
        for (auto& cmp : comparators)
            if (auto it = a.find(cmp.key); it != a.end()) {
                ++found;
                action.comparison = cmp.comparison;
                auto operand = FsmOperand::Read(*it, c);
                if (!operand) return std::nullopt;
                action.value = *operand;
            }
        if (found > 1) {
            c.Error("a test compares once (equals, notEquals, less or greater)");
            ok = false;
        }
        break;
    }
    case Kind::Show:
        ok = RequiredName(a, "show", action.name, c) && RequiredName(a, "in", action.target, c) &&
             Boolean(a, "global", action.global, c) && String(a, "component", action.component, c) &&
             String(a, "format", action.format, c);
        break;
    case Kind::Log:
        if (a["log"].is_string())
            action.name = a["log"].get<std::string>();
        else
            action.name = a["log"].dump();
        break;
    case Kind::Quit:
        break;
    }
    if (!ok) return std::nullopt;
    return action;
}

} // namespace Okavel
