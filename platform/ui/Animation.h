#pragma once
// Named clips played on this object: Play(name) starts the clip of that name
// from its beginning (and logs a warning, returning false, when there is none).
// With playAutomatically the default clip starts with the object. The clips'
// events reach onAnimationEvent by name; onClipEnd hears a clip that does not
// loop reach its end. A clip's "x" and "y" move the object about the place it
// rested at when the clip started, so a button bounces where the layout put it.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Reflection.h"
#include "platform/ui/ClipPlayback.h"

#include <memory>
#include <string>
#include <vector>

namespace Okavel {

class Animation : public Component {
    OKAVEL_COMPONENT(Animation, Component)
public:
    std::shared_ptr<AnimationClip> clip;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;
    EventList<std::string> onAnimationEvent;
    EventList<std::string> onClipEnd;

    bool Play();
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return _playback.playing; }
    bool IsPlaying(const std::string& name) const;
    // Every clip name played, in order.
    std::vector<std::string> played;

    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;

    static void Describe(TypeBuilder<Animation>& t);

protected:
    void Start() override;
    void Update() override;

private:
    void PlayByName(const std::string& name) { Play(name); }
    Vector2 RestingPlace() const;
    ClipPlayback _playback;
};

} // namespace Okavel
