#pragma once
// Fades, blocks and disables a whole UI subtree at once. Groups multiply down the
// hierarchy until one that ignores its parents.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace Okavel {

class GameObject;

class CanvasGroup : public Component {
    OKAVEL_COMPONENT(CanvasGroup, Component)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups above (and on) an object make of it.
    static float AlphaAt(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool RaycastsAllowedAt(const GameObject* object);

    static void Describe(TypeBuilder<CanvasGroup>& t);
};

} // namespace Okavel
