/*
 * Forwards an event name to a state machine, or logs the player and event when none is bound.
 */
#include "app/content/MachineEvents.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

namespace MachineEvents {

void Send(const Okavel::Ref<Okavel::StateMachine>& fsm, std::string_view player, std::string_view eventName) {
    if (!fsm) {
        Okavel::Log::Warning(fmt::format("{}: no state machine to send \"{}\" to", player, eventName));
        return;
    }
    fsm->SendEvent(std::string(eventName));
}

} // namespace MachineEvents
