#include "platform/core/EventList.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Okavel {

bool CallBoundListener(const BoundListener& listener, const Json* eventArgument) {
    GameObject* target = listener.target.Get();
    if (!target) {
        Log::Warning("Listener target '" + listener.targetName + "' is gone; '" + listener.call.operation +
                     "' not called");
        return false;
    }
    if (!listener.call.arguments.empty() || !eventArgument) return listener.call.Invoke(target).has_value();
    return listener.call.Invoke(target, std::vector<std::vector<Json>>{{*eventArgument}, {}}).has_value();
}

} // namespace Okavel
