#include "platform/ui/DrawOrder.h"

#include "platform/core/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SortingLayers.h"
#include "platform/ui/SpriteRenderer.h"

#include <algorithm>

namespace Okavel {

bool DrawOrder::Below(const DrawEntry& a, const DrawEntry& b) {
    if (a.overlay != b.overlay) return !a.overlay;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.depth > b.depth;
}

void DrawOrder::Collect(std::vector<DrawEntry>& out) {
    out.clear();
    if (!Engine::HasCurrent()) return;
    Camera* camera = Camera::main();
    float cameraZ = camera ? camera->transform()->position().z : 0;
    for (auto& o : Engine::Current().objects()) {
        if (!o->activeInHierarchy() || o->IsDestroying()) continue;
        if (auto* s = o->GetComponent<SpriteRenderer>(); s && s->enabled() && s->sprite)
                out.push_back({s, nullptr, false, SortingLayers::IndexOf(s->sortingLayerName),
                               s->sortingOrder, s->transform()->position().z - cameraZ});
        if (auto* c = o->GetComponent<Canvas>();
            c && c->enabled() && c->rectTransform() && c->isRootCanvas()) {
            bool overlay = c->renderCamera() == nullptr;
            out.push_back({nullptr, c, overlay, SortingLayers::IndexOf(c->sortingLayerName), c->sortingOrder,
                           overlay ? 0 : c->planeDistance});
        }
    }
    std::stable_sort(out.begin(), out.end(), &DrawOrder::Below);
}

} // namespace Okavel
