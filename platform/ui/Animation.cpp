#include "platform/ui/Animation.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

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
    // A clip that moves the object moves it about where it rests, wherever the
    // layout put it; a tap while it is still moving keeps the place it rose from.
    const bool moving = _playback.playing && _playback.clip && _playback.clip->MovesRoot();
    if (!moving) _playback.origin = RestingPlace();
    _playback.Start(found);
    found->SampleAt(gameObject(), 0, _playback.origin);
    return true;
}

Vector2 Animation::RestingPlace() const {
    Transform* t = gameObject()->transform();
    auto* rect = dynamic_cast<RectTransform*>(t);
    return rect ? rect->anchoredPosition() : t->localPosition.xy();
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
