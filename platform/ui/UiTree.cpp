/*
 * Flattens a canvas's object tree into a draw list by a depth-first walk. The walk starts at the
 * canvas's object with no clip, records the graphics and open dropdowns it meets, and hands the
 * children a clip narrowed by scroll views and masks on the way. Bounds and Intersect do the
 * rectangle arithmetic for that.
 */
#include "platform/ui/UiTree.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace Okavel {

namespace {
// Component kinds by their reflected type: pointer comparisons, where a cast
// per kind per component would cost more than drawing them.
template <class T> T* As(Component* c) {
    const TypeInfo* t = c->GetType();
    return t && t->IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
}

void Walk(GameObject* o, bool clipped, Rect clip, UiDrawList& out) {
    // Returning here drops the whole subtree, so children of an inactive object are not visited
    // either.
    if (!o->activeInHierarchy() || o->IsDestroying()) return;
    ScrollRect* scroll = nullptr;
    RectMask2D* mask = nullptr;
    for (auto& owned : o->components()) {
        Component* c = owned.get();
        if (c->IsDestroying() || !c->enabled()) continue;
        if (auto* g = As<Graphic>(c))
            out.items.push_back({g, clipped, clip});
        else if (auto* d = As<Dropdown>(c); d && d->expanded())
            out.openDropdowns.push_back(d);
        else if (auto* s = As<ScrollRect>(c); s && !scroll)
            scroll = s;
        else if (auto* m = As<RectMask2D>(c); m && !mask)
            mask = m;
    }
    // Changes this call's own copies of clip and clipped, so siblings of the object keep the wider
    // clip. The object's own graphics were listed above with the old clip; the narrower one
    // reaches its children.
    auto clipTo = [&](RectTransform* view) {
        auto corners = view->GetWorldCorners();
        Rect r = UiTree::Bounds(corners.data());
        clip = clipped ? UiTree::Intersect(clip, r) : r;
        clipped = true;
    };
    if (scroll)
        if (RectTransform* view = scroll->viewportRect()) clipTo(view);
    if (mask)
        if (auto* rt = dynamic_cast<RectTransform*>(o->transform())) clipTo(rt);
    for (auto* child : o->children())
        Walk(child, clipped, clip, out);
}
} // namespace

UiDrawList UiTree::Collect(Canvas* canvas) {
    UiDrawList list;
    CollectInto(canvas, list);
    return list;
}

void UiTree::CollectInto(Canvas* canvas, UiDrawList& list) {
    list.canvas = canvas;
    list.items.clear();
    list.openDropdowns.clear();
    if (canvas) Walk(canvas->gameObject(), false, {}, list);
}

Rect UiTree::Bounds(const Vector3* corners, int count) {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, corners[i].x);
        x1 = std::max(x1, corners[i].x);
        y0 = std::min(y0, corners[i].y);
        y1 = std::max(y1, corners[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect UiTree::Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give size 0, not a negative one: x ranges 0 to 10 and 20 to 30
    // give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace Okavel
