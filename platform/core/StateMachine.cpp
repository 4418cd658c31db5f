#include "platform/core/StateMachine.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"

#include <fmt/format.h>

namespace Okavel {

namespace {
Json ToJson(const std::optional<FsmVariables::Value>& v) {
    if (!v) return Json();
    return std::visit([](const auto& x) { return Json(x); }, *v);
}

bool Compare(const Json& left, FsmAction::Comparison how, const Json& right) {
    using C = FsmAction::Comparison;
    int order = 0; // -1, 0, 1; 2 when the two cannot be ordered
    if (left.is_number() && right.is_number()) {
        double a = left.get<double>(), b = right.get<double>();
        order = a < b ? -1 : (a > b ? 1 : 0);
    } else if (left.is_string() && right.is_string()) {
        int r = left.get<std::string>().compare(right.get<std::string>());
        order = r < 0 ? -1 : (r > 0 ? 1 : 0);
    } else if (left.is_boolean() && right.is_boolean()) {
        order = left == right ? 0 : 2;
    } else {
        order = 2;
    }
    switch (how) {
    case C::Equals:
        return order == 0;
    case C::NotEquals:
        return order != 0;
    case C::Less:
        return order == -1;
    case C::Greater:
        return order == 1;
    }
    return false;
}

std::string Text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}
} // namespace

bool FsmVariables::SetFromJson(const std::string& name, const Json& value) {
    if (value.is_boolean())
        SetBool(name, value.get<bool>());
    else if (value.is_number_integer() && value.get<long long>() == static_cast<int>(value.get<long long>()))
        SetInt(name, value.get<int>());
    else if (value.is_number())
        SetFloat(name, value.get<float>());
    else if (value.is_string())
        SetString(name, value.get<std::string>());
    else
        return false;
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
    Parse(c);
}

// Reads the states once into typed actions; a broken action or transition is
// reported and left out, the rest of the machine still runs.
void StateMachine::Parse(LoadContext& c) {
    _parsed = true;
    _states.clear();
    _globalTransitions.clear();
    auto base = c.entry;
    if (!states.is_object()) return c.Error("'states' must be an object");
    std::vector<std::string> order;
    if (auto o = states.find(SceneFile::kOrderKey); o != states.end() && o->is_array())
        for (auto& k : *o)
            if (k.is_string() && states.contains(k.get<std::string>())) order.push_back(k.get<std::string>());
    if (order.size() + 1 != states.size() || order.empty()) {
        order.clear();
        for (auto& [name, state] : states.items())
            if (name != SceneFile::kOrderKey) order.push_back(name);
    }
    auto readTransitions = [&](const Json& transitions, std::map<std::string, std::string>& out) {
        if (!transitions.is_object()) return c.Error("'transitions' must be an object");
        for (auto& [ev, target] : transitions.items()) {
            if (!target.is_string() || !states.contains(target.get<std::string>()) ||
                target.get<std::string>() == SceneFile::kOrderKey) {
                c.Error("transition '" + ev + "' leads to an unknown state " + target.dump().substr(0, 80));
                continue;
            }
            out[ev] = target.get<std::string>();
        }
    };
    auto readActions = [&](const Json& state, const char* key, std::vector<FsmAction>& out,
                           const std::string& entry) {
        auto a = state.find(key);
        if (a == state.end()) return;
        if (!a->is_array()) {
            c.entry = entry;
            return c.Error(std::string("'") + key + "' must be a list");
        }
        for (size_t i = 0; i < a->size(); ++i) {
            c.entry = fmt::format("{}.{}[{}]", entry, key, i);
            if (auto action = FsmAction::Read((*a)[i], c)) out.push_back(std::move(*action));
        }
    };
    c.entry = base + ".globalTransitions";
    readTransitions(globalTransitions, _globalTransitions);
    for (auto& name : order) {
        auto& state = states[name];
        std::string entry = base + ".states." + name;
        c.entry = entry;
        if (!state.is_object()) {
            c.Error("a state must be an object");
            continue;
        }
        State s;
        s.name = name;
        if (auto t = state.find("transitions"); t != state.end()) {
            c.entry = entry + ".transitions";
            readTransitions(*t, s.transitions);
        }
        readActions(state, "actions", s.actions, entry);
        readActions(state, "exitActions", s.exitActions, entry);
        _states.push_back(std::move(s));
    }
    c.entry = base;
    if (!startState.empty() && !FindState(startState)) c.Error("unknown start state '" + startState + "'");
    if (!variables.is_object())
        c.Error("'variables' must be an object");
    else
        for (auto& [name, value] : variables.items())
            if (!_variables.SetFromJson(name, value))
                c.Error("variable '" + name + "' must be a boolean, number or string");
    if (!globals.is_object()) c.Error("'globals' must be an object");
}

const StateMachine::State* StateMachine::FindState(const std::string& name) const {
    for (auto& s : _states)
        if (s.name == name) return &s;
    return nullptr;
}

void StateMachine::Awake() {
    if (fsmName.empty()) fsmName = gameObject()->name;
    if (!_parsed) {
        LoadContext c;
        c.file = "state machine " + fsmName;
        Parse(c);
    }
    if (variables.is_object())
        for (auto& [name, value] : variables.items())
            if (!_variables.Has(name)) _variables.SetFromJson(name, value);
    if (globals.is_object())
        for (auto& [name, value] : globals.items())
            if (!Globals().Has(name)) Globals().SetFromJson(name, value);
}

void StateMachine::Start() {
    _running = true;
    std::string first = startState;
    if (first.empty() && !_states.empty()) first = _states.front().name;
    if (!first.empty()) Enter(first);
    Drain();
}

void StateMachine::Update() {
    if (!_queue.empty()) Drain();
}

void StateMachine::SendEvent(const std::string& eventName) {
    _received.push_back(eventName);
    if (_received.size() > kReceivedKept) _received.pop_front();
    if (_queue.size() >= kQueueLimit) {
        if (!std::exchange(_warnedQueue, true))
            Log::Warning(fmt::format("{}: more than {} events waiting; \"{}\" and later ones dropped",
                                     fsmName, kQueueLimit, eventName));
        return;
    }
    _queue.push_back(eventName);
    if (_running) Drain();
}

const std::string* StateMachine::FindTransition(const std::string& eventName) const {
    if (const State* s = FindState(_state))
        if (auto t = s->transitions.find(eventName); t != s->transitions.end()) return &t->second;
    if (auto t = _globalTransitions.find(eventName); t != _globalTransitions.end()) return &t->second;
    return nullptr;
}

// Events raised while a state's actions run wait their turn, so a state always
// finishes its entry before the next transition.
void StateMachine::Drain() {
    if (_draining) return;
    _draining = true;
    long long frame = gameObject()->engine().frameCount();
    if (frame != _countedFrame) {
        _countedFrame = frame;
        _transitionsThisFrame = 0;
    }
    while (!_queue.empty() && !IsDestroying()) {
        if (_transitionsThisFrame >= kTransitionsPerFrame) {
            if (!std::exchange(_warnedCycle, true))
                Log::Warning(
                    fmt::format("{}: more than {} transitions in one frame (states sending each other "
                                "events?); the rest wait for the next frame",
                                fsmName, kTransitionsPerFrame));
            break;
        }
        std::string ev = std::move(_queue.front());
        _queue.pop_front();
        const std::string* target = FindTransition(ev);
        if (!target) continue;
        ++_transitionsThisFrame;
        std::string next = *target;
        Log::Info(fmt::format("{}: event \"{}\" -> state \"{}\"", fsmName, ev, next));
        if (const State* leaving = FindState(_state)) {
            long long epoch = ++_epoch;
            for (auto& a : leaving->exitActions) {
                if (_epoch != epoch || IsDestroying()) break;
                RunAction(a);
            }
        }
        Enter(next);
    }
    _draining = false;
}

void StateMachine::Enter(const std::string& name) {
    const State* s = FindState(name);
    if (!s) {
        Log::Error(fmt::format("{}: no state \"{}\"", fsmName, name));
        return;
    }
    _state = name;
    long long epoch = ++_epoch;
    for (auto& action : s->actions) {
        if (_epoch != epoch || IsDestroying()) break;
        RunAction(action);
    }
}

bool StateMachine::IsFinished() const {
    const State* s = FindState(_state);
    return s && s->transitions.empty() && _queue.empty();
}

std::vector<StateMachine::CallSite> StateMachine::CallSites() const {
    std::vector<CallSite> sites;
    for (auto& state : _states) {
        auto add = [&](const std::vector<FsmAction>& list, const char* key) {
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].kind == FsmAction::Kind::Call)
                    sites.push_back({fmt::format("{}.{}[{}]", state.name, key, i), &list[i]});
        };
        add(state.actions, "actions");
        add(state.exitActions, "exitActions");
    }
    return sites;
}

GameObject* StateMachine::CallTarget(const std::string& path) const {
    if (path.empty() || path == "self") return gameObject();
    return gameObject()->engine().FindIncludingInactive(path);
}

GameObject* StateMachine::FindTarget(const std::string& path) const {
    if (path.empty() || path == "self") return gameObject();
    GameObject* o = gameObject()->engine().FindIncludingInactive(path);
    if (!o) Log::Error(fmt::format("{}: no object \"{}\"", fsmName, path));
    return o;
}

Json StateMachine::Value(const FsmOperand& operand) const {
    if (!operand.IsVariable()) return operand.literal;
    return ToJson(operand.global ? Globals().Get(operand.variable) : _variables.Get(operand.variable));
}

void StateMachine::RunCall(const FsmAction& a) {
    GameObject* target = FindTarget(a.target);
    if (!target) return;
    std::vector<Json> args;
    args.reserve(a.arguments.size());
    for (auto& operand : a.arguments)
        args.push_back(Value(operand));
    auto result = a.call.Invoke(target, args);
    if (!result || a.result.empty()) return;
    auto& into = a.resultGlobal ? Globals() : _variables;
    if (!into.SetFromJson(a.result, *result)) into.Remove(a.result);
}

// The label is the first component on the object with a text field.
void StateMachine::RunShow(const FsmAction& a) {
    GameObject* target = FindTarget(a.target);
    if (!target) return;
    Json value = ToJson(a.global ? Globals().Get(a.name) : _variables.Get(a.name));
    std::string text = a.format;
    auto at = text.find("{}");
    std::string shown = value.is_null() ? "" : Text(value);
    if (at == std::string::npos)
        text = shown;
    else
        text.replace(at, 2, shown);
    for (auto& c : target->components()) {
        for (const TypeInfo* t = c->GetType(); t; t = t->base) {
            if (!a.component.empty() && t->name != a.component) continue;
            if (const FieldInfo* f = t->FindField("text")) {
                LoadContext ctx;
                ctx.file = fsmName;
                f->load(*c, Json(text), ctx);
                return;
            }
        }
    }
    Log::Error(fmt::format("{}: \"{}\" has no label to show \"{}\" in", fsmName, target->name, a.name));
}

void StateMachine::RunAction(const FsmAction& a) {
    using K = FsmAction::Kind;
    switch (a.kind) {
    case K::Call:
        return RunCall(a);
    case K::Set:
        _variables.SetFromJson(a.name, Value(a.value));
        return;
    case K::SetGlobal:
        Globals().SetFromJson(a.name, Value(a.value));
        return;
    case K::Send: {
        StateMachine* machine = this;
        if (!a.target.empty()) {
            GameObject* o = FindTarget(a.target);
            machine = o ? o->GetComponent<StateMachine>() : nullptr;
            if (!machine) return;
        }
        if (a.seconds > 0) {
            Ref<StateMachine> ref(machine);
            Invoke(
                [ref, ev = a.name] {
                    if (auto* m = ref.Get()) m->SendEvent(ev);
                },
                a.seconds);
        } else {
            machine->SendEvent(a.name);
        }
        return;
    }
    case K::Broadcast: {
        std::vector<Ref<StateMachine>> machines;
        for (auto& o : gameObject()->engine().objects()) {
            if (o->IsDestroying() || !o->activeInHierarchy()) continue;
            for (auto& c : o->components())
                if (c->GetType() && c->GetType()->IsA(StateMachine::StaticType()) && !c->IsDestroying())
                    machines.emplace_back(static_cast<StateMachine*>(c.get()));
        }
        for (auto& m : machines)
            if (auto* machine = m.Get()) machine->SendEvent(a.name);
        return;
    }
    case K::Wait: {
        long long epoch = _epoch;
        Invoke(
            [this, epoch, ev = a.then] {
                if (_epoch == epoch) SendEvent(ev);
            },
            a.seconds);
        return;
    }
    case K::LoadScene:
        gameObject()->engine().LoadScene(a.name);
        return;
    case K::Activate:
        if (GameObject* o = FindTarget(a.target)) o->SetActive(a.active);
        return;
    case K::Test: {
        Json value = ToJson(a.global ? Globals().Get(a.name) : _variables.Get(a.name));
        bool yes = Compare(value, a.comparison, Value(a.value));
        const std::string& ev = yes ? a.then : a.otherwise;
        if (!ev.empty()) SendEvent(ev);
        return;
    }
    case K::Show:
        return RunShow(a);
    case K::Log:
        Log::Info(fmt::format("{}: {}", fsmName, a.name));
        return;
    case K::Quit:
        gameObject()->engine().Quit();
        return;
    }
}

OKAVEL_REGISTER(StateMachine)

} // namespace Okavel
