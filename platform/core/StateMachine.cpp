#include "platform/core/StateMachine.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

namespace Okavel {

namespace {
const char* const actionKinds[] = {"call", "set", "setGlobal", "send", "wait", "loadScene",
                                   "activate", "test", "log", "quit"};

std::string KindOf(const Json& action) {
    if (!action.is_object()) return {};
    for (auto* k : actionKinds)
        if (action.contains(k)) return k;
    return {};
}

bool Equal(const FsmVariables::Value& v, const Json& j) {
    if (auto* b = std::get_if<bool>(&v)) return j.is_boolean() && j.get<bool>() == *b;
    if (auto* i = std::get_if<int>(&v)) return j.is_number() && j.get<double>() == *i;
    if (auto* f = std::get_if<float>(&v)) return j.is_number() && j.get<float>() == *f;
    if (auto* s = std::get_if<std::string>(&v)) return j.is_string() && j.get<std::string>() == *s;
    return false;
}
} // namespace

bool FsmVariables::SetFromJson(const std::string& name, const Json& value) {
    if (value.is_boolean()) SetBool(name, value.get<bool>());
    else if (value.is_number_integer()) SetInt(name, value.get<int>());
    else if (value.is_number()) SetFloat(name, value.get<float>());
    else if (value.is_string()) SetString(name, value.get<std::string>());
    else return false;
    return true;
}

FsmVariables& StateMachine::Globals() {
    static FsmVariables globals;
    return globals;
}

void StateMachine::Describe(TypeBuilder<StateMachine>& t) {
    t.Field("fsmName", &StateMachine::fsmName);
    t.Field("startState", &StateMachine::startState);
    t.Field("variables", &StateMachine::variables);
    t.Field("globals", &StateMachine::globals);
    t.Field("states", &StateMachine::states);
    t.Field("globalTransitions", &StateMachine::globalTransitions);
    t.Operation("SendEvent", &StateMachine::SendEvent);
}

void StateMachine::OnAfterLoad(LoadContext& c) {
    auto base = c.entry;
    if (!states.is_object()) return c.Error("'states' must be an object");
    if (!startState.empty() && !states.contains(startState)) c.Error("unknown start state '" + startState + "'");
    auto checkTransitions = [&](const Json& transitions) {
        if (!transitions.is_object()) return c.Error("'transitions' must be an object");
        for (auto& [ev, target] : transitions.items())
            if (!target.is_string() || !states.contains(target.get<std::string>()))
                c.Error("transition '" + ev + "' leads to an unknown state " + target.dump());
    };
    checkTransitions(globalTransitions);
    for (auto& [name, state] : states.items()) {
        c.entry = base + ".states." + name;
        if (!state.is_object()) {
            c.Error("a state must be an object");
            continue;
        }
        if (state.contains("transitions")) checkTransitions(state["transitions"]);
        if (auto a = state.find("actions"); a != state.end()) {
            if (!a->is_array()) c.Error("'actions' must be a list");
            else
                for (auto& action : *a)
                    if (KindOf(action).empty()) c.Error("unknown action " + action.dump());
        }
    }
    c.entry = base;
    for (auto& [name, value] : variables.items())
        if (!_variables.SetFromJson(name, value)) c.Error("variable '" + name + "' must be a boolean, number or string");
}

void StateMachine::Awake() {
    if (fsmName.empty()) fsmName = gameObject()->name;
    for (auto& [name, value] : variables.items())
        if (!_variables.Has(name)) _variables.SetFromJson(name, value);
    for (auto& [name, value] : globals.items())
        if (!Globals().Has(name)) Globals().SetFromJson(name, value);
}

void StateMachine::Start() {
    _running = true;
    std::string first = startState;
    if (first.empty() && states.is_object() && !states.empty()) first = states.begin().key();
    if (!first.empty()) Enter(first);
    Drain();
}

void StateMachine::SendEvent(const std::string& eventName) {
    _received.push_back(eventName);
    _queue.push_back(eventName);
    if (_running) Drain();
}

const Json* StateMachine::FindTransition(const std::string& eventName) const {
    if (auto s = states.find(_state); s != states.end() && s->is_object())
        if (auto t = s->find("transitions"); t != s->end() && t->is_object())
            if (auto target = t->find(eventName); target != t->end()) return &*target;
    if (globalTransitions.is_object())
        if (auto target = globalTransitions.find(eventName); target != globalTransitions.end()) return &*target;
    return nullptr;
}

// Events raised while a state's actions run wait their turn, so a state always
// finishes its entry before the next transition.
void StateMachine::Drain() {
    if (_draining) return;
    _draining = true;
    while (!_queue.empty() && !IsDestroying()) {
        std::string ev = std::move(_queue.front());
        _queue.pop_front();
        const Json* target = FindTransition(ev);
        if (!target || !target->is_string()) continue;
        Log::Info(fmt::format("{}: event \"{}\" -> state \"{}\"", fsmName, ev, target->get<std::string>()));
        Enter(target->get<std::string>());
    }
    _draining = false;
}

void StateMachine::Enter(const std::string& state) {
    auto s = states.find(state);
    if (s == states.end() || !s->is_object()) {
        Log::Error(fmt::format("{}: no state \"{}\"", fsmName, state));
        return;
    }
    _state = state;
    ++_epoch;
    long long epoch = _epoch;
    if (auto actions = s->find("actions"); actions != s->end() && actions->is_array())
        for (auto& action : *actions) {
            if (_epoch != epoch || IsDestroying()) break;
            RunAction(action);
        }
}

bool StateMachine::IsFinished() const {
    auto s = states.find(_state);
    if (s == states.end()) return false;
    auto t = s->find("transitions");
    return (t == s->end() || t->empty()) && _queue.empty();
}

void StateMachine::RunAction(const Json& a) {
    std::string kind = KindOf(a);
    auto findTarget = [&](const char* key) -> GameObject* {
        std::string path = a.value(key, std::string());
        if (path.empty() || path == "self") return gameObject();
        GameObject* o = gameObject()->engine().Find(path);
        if (!o) Log::Error(fmt::format("{}: no object \"{}\"", fsmName, path));
        return o;
    };
    if (kind == "call") {
        GameObject* target = findTarget("call");
        if (!target) return;
        std::string op = a.value("operation", std::string());
        const Json* arg = a.contains("argument") ? &a["argument"] : nullptr;
        CallOperation(target, op, arg);
    } else if (kind == "set") {
        _variables.SetFromJson(a["set"].get<std::string>(), a.value("value", Json()));
    } else if (kind == "setGlobal") {
        Globals().SetFromJson(a["setGlobal"].get<std::string>(), a.value("value", Json()));
    } else if (kind == "send") {
        std::string ev = a["send"].get<std::string>();
        StateMachine* machine = this;
        if (a.contains("to")) {
            GameObject* o = findTarget("to");
            machine = o ? o->GetComponent<StateMachine>() : nullptr;
            if (!machine) return;
        }
        double delay = a.value("delay", 0.0);
        if (delay > 0) {
            Ref<StateMachine> ref(machine);
            Invoke([ref, ev] {
                if (auto* m = ref.Get()) m->SendEvent(ev);
            }, delay);
        } else {
            machine->SendEvent(ev);
        }
    } else if (kind == "wait") {
        double seconds = a["wait"].is_number() ? a["wait"].get<double>() : 0;
        std::string ev = a.value("then", std::string("FINISHED"));
        long long epoch = _epoch;
        Invoke([this, epoch, ev] {
            if (_epoch == epoch) SendEvent(ev);
        }, seconds);
    } else if (kind == "loadScene") {
        gameObject()->engine().LoadScene(a["loadScene"].get<std::string>());
    } else if (kind == "activate") {
        if (GameObject* o = findTarget("activate")) o->SetActive(a.value("value", true));
    } else if (kind == "test") {
        std::string name = a["test"].get<std::string>();
        auto value = a.value("global", false) ? Globals().Get(name) : _variables.Get(name);
        bool yes = value && Equal(*value, a.value("equals", Json(true)));
        std::string ev = a.value(yes ? "then" : "else", std::string());
        if (!ev.empty()) SendEvent(ev);
    } else if (kind == "log") {
        Log::Info(fmt::format("{}: {}", fsmName, a["log"].is_string() ? a["log"].get<std::string>() : a["log"].dump()));
    } else if (kind == "quit") {
        gameObject()->engine().Quit();
    }
}

OKAVEL_REGISTER(StateMachine)

} // namespace Okavel
