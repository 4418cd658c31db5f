#pragma once
// The players answer their scene's state machine by event name; a scene that
// forgot to bind one gets a warning naming the player instead of a crash.
#include "platform/core/Object.h"
#include "platform/core/StateMachine.h"

#include <string_view>

namespace MachineEvents {

void Send(const Okavel::Ref<Okavel::StateMachine>& fsm, std::string_view player, std::string_view eventName);

} // namespace MachineEvents
