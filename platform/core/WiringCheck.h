#pragma once
// What a scene's buttons, event lists and state machines call is looked up when
// they fire, so a mis-wired button would stay silent until a child presses it.
// Once a scene file has loaded, every listener it binds and every "call" action
// of its state machines is checked instead: the target exists, a component on it
// declares the operation, and an overload takes the arguments written. Each
// failure is logged against the file and the entry that wrote it: an error, or a
// warning for an operation that would run with a default for its missing argument.
#include "platform/core/Object.h"

#include <string>
#include <utility>
#include <vector>

namespace Okavel {

class Component;

// The components a file loaded, each with its entry ("Canvas/Play > Button").
void CheckWiring(const std::vector<std::pair<Ref<Component>, std::string>>& loaded, const std::string& file);

} // namespace Okavel
