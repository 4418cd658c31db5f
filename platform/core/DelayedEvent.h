#pragma once
// Sends an event to a state machine some seconds after Begin: the smallest
// round trip a scene can make (machine calls a component, component answers).
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"

namespace Okavel {

class DelayedEvent : public Component {
    OKAVEL_COMPONENT(DelayedEvent, Component)
public:
    Ref<StateMachine> fsm;
    std::string eventName = "FINISHED";
    float seconds = 1;

    Routine Begin();

    static void Describe(TypeBuilder<DelayedEvent>& t);
};

} // namespace Okavel
