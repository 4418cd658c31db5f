#include "platform/ui/ClipPlayback.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Okavel {

void ClipPlayback::Start(std::shared_ptr<AnimationClip> c) {
    clip = std::move(c);
    time = 0;
    playing = clip != nullptr;
    _fresh = true;
}

float ClipPlayback::normalizedTime() const {
    if (!clip || clip->length <= 0) return playing ? 0.0f : 1.0f;
    return time / clip->length;
}

bool ClipPlayback::Advance(GameObject* root, float deltaTime, const EventSink& sink) {
    if (!playing || !clip) return false;
    // Events may start another clip or deactivate the object: hold this one.
    std::shared_ptr<AnimationClip> c = clip;
    float from = _fresh ? -1.0f : time;
    _fresh = false;
    time += std::max(0.0f, deltaTime);
    c->SampleAt(root, time, origin);
    bool ended = !c->loop && time >= c->length;
    if (ended) playing = false;
    const float to = c->loop ? time : std::min(time, c->length);
    auto fire = [&](const AnimationClip::Event& e) {
        AnimationClip::RunEvent(root, e);
        if (sink) sink(e);
    };
    if (!c->loop || c->length <= 0) {
        for (auto& e : c->events)
            if (e.time > from && e.time <= to) fire(e);
        return ended;
    }
    const float length = c->length;
    for (auto pass = static_cast<long long>(std::floor(std::max(0.0f, from) / length));
         pass <= static_cast<long long>(std::floor(to / length)); ++pass)
        for (auto& e : c->events) {
            float at = e.time + static_cast<float>(pass) * length;
            if (at > from && at <= to && e.time < length) fire(e);
        }
    return ended;
}

} // namespace Okavel
