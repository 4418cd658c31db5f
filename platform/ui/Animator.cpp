#include "platform/ui/Animator.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

namespace Okavel {

namespace {
const char* const modes[] = {"true", "false", "trigger", "greater", "less", "equals", "notEqual"};
} // namespace

std::shared_ptr<AnimationClip> Animator::FindClip(const std::string& name) const {
    for (auto& c : clips)
        if (c && c->name == name) return c;
    return nullptr;
}

void Animator::OnAfterLoad(LoadContext& context) {
    ReadGraph(&context);
}

void Animator::ReadGraph(LoadContext* context) {
    _graphRead = true;
    auto error = [&](const std::string& m) {
        if (context)
            context->Error(m);
        else
            Log::Error("Animator on " + gameObject()->name + ": " + m);
    };
    if (parameters.is_object())
        for (auto& [name, v] : parameters.items()) {
            if (v.is_boolean())
                _bools.try_emplace(name, v.get<bool>());
            else if (v.is_number_integer())
                _ints.try_emplace(name, v.get<int>());
            else if (v.is_number())
                _floats.try_emplace(name, v.get<float>());
            else if (v != "trigger")
                error("parameter \"" + name + "\" is a bool, a number or \"trigger\"");
        }
    _transitions.clear();
    if (!transitions.is_array()) return error("\"transitions\" is a list");
    for (auto& tj : transitions) {
        if (!tj.is_object() || !tj.contains("to") || !tj["to"].is_string()) {
            error("a transition needs \"to\"");
            continue;
        }
        Transition t;
        t.from = tj.value("from", std::string("Any"));
        t.to = tj["to"].get<std::string>();
        if (auto e = tj.find("exitTime"); e != tj.end() && e->is_number()) t.exitTime = e->get<float>();
        for (auto& cj : tj.value("conditions", Json::array())) {
            Condition c;
            c.parameter = cj.is_object() ? cj.value("parameter", std::string()) : std::string();
            c.mode = cj.is_object() ? cj.value("mode", std::string("true")) : std::string();
            c.threshold = cj.is_object() && cj.value("threshold", Json()).is_number()
                              ? cj["threshold"].get<float>()
                              : 0;
            if (c.parameter.empty() ||
                std::find(std::begin(modes), std::end(modes), c.mode) == std::end(modes)) {
                error(fmt::format("a condition of {} → {} needs a \"parameter\" and a mode ({})", t.from,
                                  t.to, "true, false, trigger, greater, less, equals, notEqual"));
                continue;
            }
            t.conditions.push_back(std::move(c));
        }
        _transitions.push_back(std::move(t));
    }
}

void Animator::Enter(const std::string& state) {
    _state = state;
    std::string clipName = state;
    _stateSpeed = 1;
    if (auto s = states.find(state); s != states.end() && s->is_object()) {
        clipName = s->value("clip", state);
        if (auto sp = s->find("speed"); sp != s->end() && sp->is_number()) _stateSpeed = sp->get<float>();
    }
    _playback.Start(FindClip(clipName));
    // The first frame shows at once, not a frame late; a disabled animator moves nothing.
    if (_playback.clip && isActiveAndEnabled()) _playback.clip->SampleAt(gameObject(), 0);
}

void Animator::SetTrigger(const std::string& name) {
    history.push_back("SetTrigger " + name);
    firedTriggers.push_back(name);
    if (!_graphRead) ReadGraph(nullptr);
    if (_transitions.empty()) {
        std::string clipName = name;
        if (auto it = triggers.find(name); it != triggers.end() && it->is_string())
            clipName = it->get<std::string>();
        if (FindClip(clipName)) {
            Enter(clipName);
            return;
        }
    }
    _triggers.insert(name);
}

void Animator::ResetTrigger(const std::string& name) {
    history.push_back("ResetTrigger " + name);
    _triggers.erase(name);
}

void Animator::SetBool(const std::string& name, bool value) {
    history.push_back("SetBool " + name + (value ? " true" : " false"));
    _bools[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetFloat(const std::string& name, float value) {
    history.push_back("SetFloat " + name + " " + std::to_string(value));
    _floats[name] = value;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0 : it->second;
}

void Animator::SetInteger(const std::string& name, int value) {
    history.push_back("SetInteger " + name + " " + std::to_string(value));
    _ints[name] = value;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = _ints.find(name);
    return it == _ints.end() ? 0 : it->second;
}

void Animator::Play(const std::string& state) {
    history.push_back("Play " + state);
    Enter(state);
}

bool Animator::Holds(const Condition& c) const {
    if (c.mode == "trigger") return IsTriggerSet(c.parameter);
    if (c.mode == "true") return GetBool(c.parameter) || IsTriggerSet(c.parameter);
    if (c.mode == "false") return !GetBool(c.parameter);
    float v =
        _floats.count(c.parameter) ? GetFloat(c.parameter) : static_cast<float>(GetInteger(c.parameter));
    if (c.mode == "greater") return v > c.threshold;
    if (c.mode == "less") return v < c.threshold;
    if (c.mode == "equals") return v == c.threshold;
    return v != c.threshold; // notEqual
}

bool Animator::TryTransitions() {
    for (int anyFirst = 1; anyFirst >= 0; --anyFirst)
        for (auto& t : _transitions) {
            bool fromAny = t.from == "Any";
            if (fromAny != (anyFirst == 1)) continue;
            if (!fromAny && t.from != _state) continue;
            // From any state, a state does not restart itself on a held condition.
            bool byTrigger = std::any_of(t.conditions.begin(), t.conditions.end(),
                                         [](const Condition& c) { return c.mode == "trigger"; });
            if (fromAny && t.to == _state && !byTrigger) continue;
            if (t.exitTime >= 0 && _playback.normalizedTime() < t.exitTime) continue;
            if (t.conditions.empty() && t.exitTime < 0) continue;
            if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                             [&](const Condition& c) { return Holds(c); }))
                continue;
            for (auto& c : t.conditions)
                _triggers.erase(c.parameter);
            history.push_back("Transition " + _state + " -> " + t.to);
            Enter(t.to);
            return true;
        }
    return false;
}

void Animator::Start() {
    if (!_graphRead) ReadGraph(nullptr);
    if (!defaultState.empty() && _state.empty()) Enter(defaultState);
}

void Animator::Update() {
    bool was = _playback.playing;
    std::string state = _state;
    bool ended = _playback.Advance(gameObject(), Time::deltaTime() * speed * _stateSpeed,
                                   [this](const AnimationClip::Event& e) {
                                       if (!e.name.empty()) onAnimationEvent.Invoke(e.name);
                                   });
    if (ended && state == _state) onStateEnd.Invoke(state);
    // A few in one frame at most, so that a loop of instant transitions cannot hang the frame.
    if (!_transitions.empty()) {
        for (int i = 0; i < 4 && TryTransitions(); ++i) {
        }
        return;
    }
    // A one-shot clip hands back to the default state once it is over.
    if (was && !_playback.playing && !defaultState.empty() && _state != defaultState &&
        FindClip(defaultState))
        Enter(defaultState);
}

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("clips", &Animator::clips);
    t.Field("triggers", &Animator::triggers);
    t.Field("defaultState", &Animator::defaultState);
    t.Field("speed", &Animator::speed);
    t.Field("parameters", &Animator::parameters);
    t.Field("states", &Animator::states);
    t.Field("transitions", &Animator::transitions);
    t.Event("onAnimationEvent", &Animator::onAnimationEvent);
    t.Event("onStateEnd", &Animator::onStateEnd);
    t.Operation("SetTrigger", &Animator::SetTrigger);
    t.Operation("ResetTrigger", &Animator::ResetTrigger);
    t.Operation("SetBool", &Animator::SetBool);
    // Older scenes set a parameter by one of two names.
    t.Operation("SetBoolTrue", &Animator::SetBoolByName);
    t.Operation("SetBoolFalse", &Animator::ClearBoolByName);
    t.Operation("Play", &Animator::Play);
}

OKAVEL_REGISTER(Animator)

} // namespace Okavel
