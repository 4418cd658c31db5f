#include "platform/ui/Animation.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Okavel {

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& name) const {
    if (clip && clip->name == name) return clip;
    for (auto& c : clips)
        if (c && c->name == name) return c;
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    return Play(clip->name);
}

bool Animation::Play(const std::string& name) {
    auto found = GetClip(name);
    if (!found) {
        Log::Warning("The animation state " + name + " could not be played because it couldn't be found!");
        return false;
    }
    played.push_back(name);
    _playback.Start(found);
    found->SampleAt(gameObject(), 0);
    return true;
}

void Animation::Stop() {
    _playback.playing = false;
}

bool Animation::IsPlaying(const std::string& name) const {
    return _playback.playing && _playback.clip && _playback.clip->name == name;
}

void Animation::Start() {
    if (playAutomatically && clip) Play();
}

void Animation::Update() {
    auto clip = _playback.clip;
    bool ended = _playback.Advance(gameObject(), Time::deltaTime(), [this](const AnimationClip::Event& e) {
        if (!e.name.empty()) onAnimationEvent.Invoke(e.name);
    });
    if (ended && clip) onClipEnd.Invoke(clip->name);
}

void Animation::Describe(TypeBuilder<Animation>& t) {
    t.Field("clip", &Animation::clip);
    t.Field("clips", &Animation::clips);
    t.Field("playAutomatically", &Animation::playAutomatically);
    t.Event("onAnimationEvent", &Animation::onAnimationEvent);
    t.Event("onClipEnd", &Animation::onClipEnd);
    t.Operation("Play", &Animation::PlayByName);
    t.Operation("Stop", &Animation::Stop);
}

OKAVEL_REGISTER(Animation)

} // namespace Okavel
