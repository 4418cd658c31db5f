#pragma once
// One call of an operation written in a scene file: by a button's listener, an
// event list or a state machine's "call" action.
//
//   { "operation": "StartAudio", "arguments": ["A", "p01", "Unit3"] }
//   { "operation": "ScaleOpen", "argument": "#bigscroll" }        // one argument
//   { "operation": "Play", "component": "AudioSource" }            // which component
//
// Arguments read like fields of the parameter's type, so an object or component
// parameter takes a reference ("#id" within the file, or a path of names).
// Overloads are chosen by argument count, then by the first whose arguments all
// read. A call that cannot be resolved is logged once, with the scene file, the
// object and the operation, and does nothing else.
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Okavel {

class GameObject;

class OperationCall {
public:
    std::string operation;
    // Type name of the component meant, when several on the object declare the operation.
    std::string component;
    std::vector<Json> arguments;
    // Where the call was written, for the log.
    std::string file;

    // Reads the keys "operation", "component", "argument" / "arguments" of a
    // listener or action; "#id" arguments resolve against the file being loaded.
    bool Load(const Json& j, LoadContext& c);
    void CopyReferences(const OperationCall& from, const CloneMap& map);

    // Calls on the target with these arguments (or the given ones); the result
    // of the operation, or nothing when it could not be called.
    std::optional<Json> Invoke(GameObject* target) const { return Invoke(target, arguments); }
    std::optional<Json> Invoke(GameObject* target, const std::vector<Json>& args) const;
    // Tries each argument list in turn (an event's own argument, then none).
    std::optional<Json> Invoke(GameObject* target, const std::vector<std::vector<Json>>& choices) const;

    // Whether a call like this one can run on the target, checked when its scene
    // has loaded: a component declares the operation and an overload takes the
    // arguments. known[i] is false for an argument only known when the call
    // runs (a variable); an empty list with eventArgument set stands for the
    // event's own argument. Empty when it can; else what is wrong, and whether
    // it only runs with a default in place of a missing argument (a warning).
    struct Problem {
        std::string text;
        bool warning = false;
    };
    std::optional<Problem> Check(GameObject* target, const std::vector<Json>& args, const std::vector<bool>& known,
                                 bool eventArgument) const;

private:
    struct Match {
        Component* component = nullptr;
        const OperationInfo* op = nullptr;
    };
    void PrepareContext(LoadContext& c, GameObject* target) const;
    Match Find(GameObject* target, const std::vector<Json>& args, bool& declared) const;
    void Report(const std::string& object, const std::string& why) const;

    // Object arguments written as "#id", resolved when the file loaded.
    std::map<std::string, Ref<GameObject>> _references;
    // Shared by copies (event lists copy their listeners while they run).
    std::shared_ptr<bool> _reported = std::make_shared<bool>(false);
};

} // namespace Okavel
