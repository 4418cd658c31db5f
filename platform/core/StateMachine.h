#pragma once
// A scene state machine: named variables, states whose actions run on entry,
// and transitions by event name. Scripts send it events and read and write its
// variables and the globals; an event the current state does not handle is
// ignored. Defined in the scene file:
//
//   { "type": "StateMachine", "fsmName": "Login", "startState": "Idle",
//     "variables": { "LogString": "", "play": false },
//     "globals": { "APPLanguageTW": true },
//     "globalTransitions": { "Quit": "SignIn" },
//     "states": {
//       "Idle": { "actions": [ { "call": "Login", "operation": "Enter" } ],
//                 "transitions": { "Correct": "Done", "Error": "Idle" } },
//       "Done": { "actions": [ { "log": "signed in" } ] } } }
//
// Actions: call (object path, operation, optional argument), set / setGlobal
// (variable, value), send (event, optional "to" another machine's object and
// "delay" in seconds), wait (seconds, then an event), loadScene, activate
// (object path, value), test (variable or global equals value → then/else
// event), log, quit.
#include "platform/core/Component.h"
#include "platform/core/FsmVariables.h"
#include "platform/core/Reflection.h"

#include <deque>
#include <string>
#include <vector>

namespace Okavel {

class StateMachine : public Component {
    OKAVEL_COMPONENT(StateMachine, Component)
public:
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
    // Every event received, handled or not, for tests and diagnostics.
    const std::vector<std::string>& ReceivedEvents() const { return _received; }

    static void Describe(TypeBuilder<StateMachine>& t);
    void OnAfterLoad(LoadContext& context) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void Enter(const std::string& state);
    void RunAction(const Json& action);
    void Drain();
    const Json* FindTransition(const std::string& eventName) const;

    FsmVariables _variables;
    std::string _state;
    std::deque<std::string> _queue;
    std::vector<std::string> _received;
    long long _epoch = 0;
    bool _draining = false;
    bool _running = false;
};

} // namespace Okavel
