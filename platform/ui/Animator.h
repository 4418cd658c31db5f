#pragma once
// A state animator. Each state plays a clip (a state named like a clip plays
// it; "states" may give another clip and a speed). Parameters — bool, int,
// float and trigger, declared in "parameters" with their first values or
// created when first set — drive the "transitions", checked every frame in
// order, those from "Any" first:
//
//   "parameters": { "open": false, "stars": 0, "Close": "trigger" },
//   "transitions": [
//     { "from": "Idle", "to": "Opening", "conditions": [ { "parameter": "open", "mode": "true" } ] },
//     { "from": "Opening", "to": "Shown", "exitTime": 1 },
//     { "from": "Any", "to": "Closing", "conditions": [ { "parameter": "Close", "mode": "trigger" } ] },
//     { "from": "Shown", "to": "Cheer", "conditions": [ { "parameter": "stars", "mode": "greater",
//     "threshold": 2 } ] } ]
//
// Modes: "true", "false", "trigger", "greater", "less", "equals", "notEqual".
// exitTime waits until that share of the state's clip has played. A transition
// consumes the triggers it tested. Without transitions the animator works as a
// trigger player: a trigger named in "triggers" (trigger → clip name), or
// sharing a clip's name, plays that clip at once, and a clip that does not
// loop returns to the default state when it ends.
//
// The clips' events reach onAnimationEvent by name; onStateEnd hears a state
// whose clip does not loop reach its end. Everything asked of the animator is
// written to history ("SetTrigger Scale", "SetBool isOn true", "Play Idle"),
// which tests and tools read. A disabled animator keeps its parameters but
// moves nothing.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Reflection.h"
#include "platform/ui/ClipPlayback.h"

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
    Json parameters = Json::object();
    Json states = Json::object();
    Json transitions = Json::array();
    EventList<std::string> onAnimationEvent;
    EventList<std::string> onStateEnd;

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
    // Passes of the current state's clip so far.
    float normalizedTime() const { return _playback.normalizedTime(); }
    std::shared_ptr<AnimationClip> FindClip(const std::string& name) const;

    static void Describe(TypeBuilder<Animator>& t);
    void OnAfterLoad(LoadContext& context) override;

protected:
    void Start() override;
    void Update() override;

private:
    struct Condition {
        std::string parameter;
        std::string mode;
        float threshold = 0;
    };
    struct Transition {
        std::string from, to;
        std::vector<Condition> conditions;
        float exitTime = -1; // none
    };
    void Enter(const std::string& state);
    bool Holds(const Condition& c) const;
    bool TryTransitions();
    void ReadGraph(LoadContext* context);
    void SetBoolByName(const std::string& name) { SetBool(name, true); }
    void ClearBoolByName(const std::string& name) { SetBool(name, false); }

    std::set<std::string> _triggers;
    std::map<std::string, bool> _bools;
    std::map<std::string, float> _floats;
    std::map<std::string, int> _ints;
    std::vector<Transition> _transitions;
    bool _graphRead = false;
    std::string _state;
    float _stateSpeed = 1;
    ClipPlayback _playback;
};

} // namespace Okavel
