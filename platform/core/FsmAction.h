#pragma once
// One action of a state machine, read once when the scene loads. The kinds and
// their keys are listed in StateMachine.h; a wrongly shaped action is reported
// against its file and entry then and left out, so running never meets one.
#include "platform/core/OperationCall.h"
#include "platform/core/Reflection.h"

#include <optional>
#include <string>
#include <vector>

namespace Okavel {

// An argument or operand: a literal, or the value of a variable or global read
// when the action runs ({"var": "name"} / {"global": "name"}).
struct FsmOperand {
    Json literal;
    std::string variable;
    bool global = false;

    bool IsVariable() const { return !variable.empty(); }
    static std::optional<FsmOperand> Read(const Json& j, LoadContext& c);
};

struct FsmAction {
    enum class Kind {
        Call,
        Set,
        SetGlobal,
        Send,
        Broadcast,
        Wait,
        LoadScene,
        Activate,
        Test,
        Show,
        Log,
        Quit
    };
    enum class Comparison { Equals, NotEquals, Less, Greater };

    Kind kind = Kind::Log;
    // The object meant: a path or a name, "self" or empty for the machine's own.
    std::string target;
    // call
    OperationCall call;
    std::vector<FsmOperand> arguments;
    std::string result; // variable that receives the call's return value
    bool resultGlobal = false;
    // set, setGlobal: the variable; send, broadcast: the event; test, show: the
    // variable read; loadScene: the scene; log: the text
    std::string name;
    FsmOperand value;    // set; test's operand
    bool global = false; // test and show read a global
    Comparison comparison = Comparison::Equals;
    std::string then, otherwise; // wait: then; test: then / else
    double seconds = 0;          // wait; send's delay
    bool active = true;          // activate
    std::string component;       // show: the label's component type (optional)
    std::string format = "{}";   // show: "{}" stands for the value

    // Nothing when the action is broken; the error is in the context.
    static std::optional<FsmAction> Read(const Json& j, LoadContext& c);
};

} // namespace Okavel
