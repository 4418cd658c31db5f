#pragma once
// A scene state machine: named variables, states whose actions run on entry
// (and on leaving), and transitions by event name. Scripts send it events and
// read and write its variables and the globals; an event the current state does
// not handle is ignored. Defined in the scene file:
//
//   { "type": "StateMachine", "fsmName": "Login", "startState": "Idle",
//     "variables": { "LogString": "", "score": 0, "played": false },
//     "globals": { "APPLanguageTW": true },
//     "globalTransitions": { "Quit": "SignIn" },
//     "states": {
//       "Idle": { "actions": [ { "call": "Login", "operation": "Enter" } ],
//                 "exitActions": [ { "log": "leaving Idle" } ],
//                 "transitions": { "Correct": "Done", "Error": "Idle" } },
//       "Done": { "actions": [ { "show": "score", "in": "Canvas/Score", "format": "分數：{}" } ] } } }
//
// Without "startState" the machine starts in the first state written.
//
// Actions (one kind each; operands may be literals or {"var": name} / {"global": name}):
//   { "call": "Path", "operation": "StartAudio", "component": "BookTextAudio",
//     "arguments": ["A", {"var": "text"}, {"global": "unit"}], "result": "played" }
//        calls an operation with any number of arguments (or one "argument");
//        "#id" arguments name objects of the file, other strings naming an
//        object are paths; "result" keeps the return value in a variable
//        ("resultGlobal": true for a global), for a later test
//   { "set": "score", "value": 3 }         { "setGlobal": "token", "value": {"var": "t"} }
//   { "send": "Go", "to": "OtherMachineObject", "delay": 0.5 }   one machine
//   { "broadcast": "Pause" }               every machine of the scene
//   { "wait": 2, "then": "Timeout" }       an event later, unless the state was left
//   { "loadScene": "Menu" }
//   { "activate": "Canvas/Panel", "value": true }   inactive objects are found too
//   { "test": "score", "greater": 2, "then": "Won", "else": "Again" }
//        equals (default true), notEquals, less, greater; numbers and strings;
//        "global": true reads a global
//   { "show": "score", "in": "Canvas/Score", "format": "{} 顆星" }   a variable in a label
//   { "log": "text" }    { "quit": true }
//
// Events handled per frame are bounded (a cycle of states sending each other
// events spreads over frames instead of hanging one), as is ReceivedEvents.
#include "platform/core/Component.h"
#include "platform/core/FsmAction.h"
#include "platform/core/FsmVariables.h"
#include "platform/core/Reflection.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace Okavel {

class StateMachine : public Component {
    OKAVEL_COMPONENT(StateMachine, Component)
public:
    // Transitions one machine takes in one frame; the rest wait for the next.
    static constexpr int kTransitionsPerFrame = 256;
    // Events kept for ReceivedEvents; older ones are forgotten.
    static constexpr size_t kReceivedKept = 1024;
    // Events waiting at once; more are dropped with a warning.
    static constexpr size_t kQueueLimit = 4096;

    std::string fsmName;
    std::string startState;
    Json variables = Json::object();
    Json globals = Json::object();
    Json states = Json::object();
    Json globalTransitions = Json::object();

    void SendEvent(const std::string& eventName);
    FsmVariables& Variables() { return _variables; }
    static FsmVariables& Globals();

    const std::string& ActiveStateName() const { return _state; }
    // In a state without transitions, all of whose actions have run.
    bool IsFinished() const;
    // The latest events received (at most kReceivedKept), handled or not, for
    // tests and diagnostics.
    std::vector<std::string> ReceivedEvents() const { return {_received.begin(), _received.end()}; }

    static void Describe(TypeBuilder<StateMachine>& t);
    void OnAfterLoad(LoadContext& context) override;

    // Each "call" action and where it is written ("Idle.actions[2]"), for the
    // check of a scene's wiring once it has loaded.
    struct CallSite {
        std::string where;
        const FsmAction* action = nullptr;
    };
    std::vector<CallSite> CallSites() const;
    // The object a call names (a path or name; "self" or empty: this machine's).
    GameObject* CallTarget(const std::string& path) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct State {
        std::string name;
        std::vector<FsmAction> actions;
        std::vector<FsmAction> exitActions;
        std::map<std::string, std::string> transitions;
    };

    void Parse(LoadContext& c);
    const State* FindState(const std::string& name) const;
    void Enter(const std::string& state);
    void RunActions(const std::vector<FsmAction>& actions);
    void RunAction(const FsmAction& action);
    void RunCall(const FsmAction& action);
    void RunShow(const FsmAction& action);
    void Drain();
    GameObject* FindTarget(const std::string& path) const;
    Json Value(const FsmOperand& operand) const;
    const std::string* FindTransition(const std::string& eventName) const;

    std::vector<State> _states; // in file order
    std::map<std::string, std::string> _globalTransitions;
    bool _parsed = false;
    FsmVariables _variables;
    std::string _state;
    std::deque<std::string> _queue;
    std::deque<std::string> _received;
    long long _epoch = 0;
    long long _countedFrame = -1;
    int _transitionsThisFrame = 0;
    bool _warnedCycle = false;
    bool _warnedQueue = false;
    bool _draining = false;
    bool _running = false;
};

} // namespace Okavel
