#include "platform/core/DelayedEvent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Okavel {

Routine DelayedEvent::Begin() {
    co_await Wait::Seconds(seconds);
    if (!fsm) {
        Log::Warning(gameObject()->name + ": no state machine to send \"" + eventName + "\" to");
        co_return;
    }
    fsm->SendEvent(eventName);
}

void DelayedEvent::Describe(TypeBuilder<DelayedEvent>& t) {
    t.Field("fsm", &DelayedEvent::fsm)
        .Field("eventName", &DelayedEvent::eventName)
        .Field("seconds", &DelayedEvent::seconds)
        .Operation("Begin", &DelayedEvent::Begin);
}

OKAVEL_REGISTER(DelayedEvent)

} // namespace Okavel
