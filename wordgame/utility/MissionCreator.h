#pragma once
// Authoring component: marks where the editor groups the objects it builds.
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace Brightwell::Quorrel::Utility {

class MissionCreator : public Okavel::Component {
    OKAVEL_COMPONENT(MissionCreator, Okavel::Component)
public:
    static inline Okavel::Ref<Okavel::Transform> groupsParent;
};

} // namespace Brightwell::Quorrel::Utility
