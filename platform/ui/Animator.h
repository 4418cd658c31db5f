#pragma once
// A small state animator. Triggers, booleans, floats and integers are named
// parameters; a trigger named in "triggers" (trigger → clip name) plays that
// clip at once, and so does a trigger that shares a clip's name; other
// triggers stay set until reset. Play(state) plays the clip of that name.
// A clip that does not loop returns to the default state when it ends.
// Everything asked of the animator is written to history ("SetTrigger Scale",
// "SetBool isOn true", "Play Idle"), which tests and tools read. A disabled
// animator keeps its parameters but moves nothing.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/ui/AnimationClip.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Okavel {

class Animator : public Component {
    OKAVEL_COMPONENT(Animator, Component)
public:
    std::vector<std::shared_ptr<AnimationClip>> clips;
    Json triggers = Json::object();
    std::string defaultState;
    float speed = 1;

    std::vector<std::string> firedTriggers;
    std::vector<std::string> history;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return _triggers.count(name) > 0; }
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void Play(const std::string& state);

    const std::string& currentState() const { return _state; }
    bool isPlaying() const { return _playback.playing; }
    std::shared_ptr<AnimationClip> FindClip(const std::string& name) const;

    static void Describe(TypeBuilder<Animator>& t);

protected:
    void Start() override;
    void Update() override;

private:
    std::set<std::string> _triggers;
    std::map<std::string, bool> _bools;
    std::map<std::string, float> _floats;
    std::map<std::string, int> _ints;
    std::string _state;
    ClipPlayback _playback;
};

} // namespace Okavel
