#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace Okavel {

namespace {
template <class F> void ForEachGroup(const GameObject* object, F visit) {
    for (const GameObject* o = object; o; o = o->parent())
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g) || g->ignoreParentGroups) return;
        }
}
} // namespace

float CanvasGroup::AlphaAt(const GameObject* object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool yes = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return yes = g.interactable; });
    return yes;
}

bool CanvasGroup::RaycastsAllowedAt(const GameObject* object) {
    bool yes = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return yes = g.blocksRaycasts; });
    return yes;
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

OKAVEL_REGISTER(CanvasGroup)

} // namespace Okavel
