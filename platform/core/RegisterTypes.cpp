/*
 * Sets up the scene-template loader, then adds the core's component types to the registry, where
 * adding the same type again changes nothing.
 */
#include "platform/core/RegisterTypes.h"

#include "platform/core/DelayedEvent.h"
#include "platform/core/StateMachine.h"
#include "platform/core/Transform.h"

namespace Okavel::Core {

// Scene templates (SceneFile.cpp).
void RegisterTemplateLoader();

void RegisterTypes() {
    RegisterTemplateLoader();
    ::Okavel::TypeRegistry::AddAll<
        Okavel::DelayedEvent,
        Okavel::StateMachine,
        Okavel::Transform>();
}

} // namespace Okavel::Core
