#include "platform/ui/Animator.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace Okavel {

std::shared_ptr<AnimationClip> Animator::FindClip(const std::string& name) const {
    for (auto& c : clips)
        if (c && c->name == name) return c;
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    history.push_back("SetTrigger " + name);
    firedTriggers.push_back(name);
    std::string clipName = name;
    if (auto it = triggers.find(name); it != triggers.end() && it->is_string())
        clipName = it->get<std::string>();
    if (auto clip = FindClip(clipName)) {
        _state = clipName;
        _playback.Start(clip);
        return;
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
    _state = state;
    _playback.Start(FindClip(state));
}

void Animator::Start() {
    if (!defaultState.empty() && _state.empty()) {
        _state = defaultState;
        _playback.Start(FindClip(defaultState));
    }
}

void Animator::Update() {
    bool was = _playback.playing;
    _playback.Advance(gameObject(), Time::deltaTime() * speed);
    // A one-shot clip hands back to the default state once it is over.
    if (was && !_playback.playing && !defaultState.empty() && _state != defaultState) {
        if (auto clip = FindClip(defaultState)) {
            _state = defaultState;
            _playback.Start(clip);
        }
    }
}

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("clips", &Animator::clips);
    t.Field("triggers", &Animator::triggers);
    t.Field("defaultState", &Animator::defaultState);
    t.Field("speed", &Animator::speed);
    t.Operation("SetTrigger", &Animator::SetTrigger);
    t.Operation("ResetTrigger", &Animator::ResetTrigger);
    t.Operation("Play", &Animator::Play);
}

OKAVEL_REGISTER(Animator)

} // namespace Okavel
