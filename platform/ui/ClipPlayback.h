#pragma once
// One clip playing on one object, advanced by the frame clock: samples the
// clip and fires the events the playhead passed, in time order.
#include "platform/ui/AnimationClip.h"

#include <functional>
#include <memory>

namespace Okavel {

struct ClipPlayback {
    using EventSink = std::function<void(const AnimationClip::Event&)>;

    std::shared_ptr<AnimationClip> clip;
    float time = 0;
    bool playing = false;
    // What the clip's "x" and "y" of the object itself are offsets from.
    Vector2 origin;

    void Start(std::shared_ptr<AnimationClip> c);
    // Advances, samples and fires events; true when a clip that does not loop
    // reached its end in this step (it then stops, holding its last frame).
    bool Advance(GameObject* root, float deltaTime, const EventSink& sink = {});
    // Passes of the clip so far (past 1 once a clip that does not loop is over).
    float normalizedTime() const;

private:
    bool _fresh = true; // events at time 0 are still to fire
};

} // namespace Okavel
