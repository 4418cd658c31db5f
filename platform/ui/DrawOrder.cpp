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
    Engine& engine = Engine::Current();
    const auto& sprites = engine.ComponentsOfType<SpriteRenderer>();
    const auto& canvases = engine.ComponentsOfType<Canvas>();
    auto shown = [](const Component* c) {
        return c->gameObject()->activeInHierarchy() && !c->gameObject()->IsDestroying() && c->enabled();
    };
    // In object order, an object's sprite before its canvas: the order equal places keep.
    for (size_t i = 0, k = 0; i < sprites.size() || k < canvases.size();) {
        if (i < sprites.size() && (k >= canvases.size() || sprites[i].order <= canvases[k].order)) {
            auto* s = static_cast<SpriteRenderer*>(sprites[i++].component);
            if (shown(s) && s->sprite)
                out.push_back({s, nullptr, false, SortingLayers::IndexOf(s->sortingLayerName), s->sortingOrder,
                               s->transform()->position().z - cameraZ});
            continue;
        }
        auto* c = static_cast<Canvas*>(canvases[k++].component);
        if (shown(c) && c->rectTransform() && c->isRootCanvas()) {
            bool overlay = c->renderCamera() == nullptr;
            out.push_back({nullptr, c, overlay, SortingLayers::IndexOf(c->sortingLayerName), c->sortingOrder,
                           overlay ? 0 : c->planeDistance});
        }
    }
    std::stable_sort(out.begin(), out.end(), &DrawOrder::Below);
}

} // namespace Okavel
