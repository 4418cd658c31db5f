#include "platform/core/EventList.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Okavel {

bool CallBoundListener(const BoundListener& listener, const Json* eventArgument) {
    GameObject* target = listener.target.Get();
    if (!target) {
        Log::Warning("Listener target '" + listener.targetName + "' is gone; '" + listener.operation + "' not called");
        return false;
    }
    const Json* argument = listener.argument.is_null() ? eventArgument : &listener.argument;
    return CallOperation(target, listener.operation, argument);
}

} // namespace Okavel
