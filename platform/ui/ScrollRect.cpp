#include "platform/ui/ScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTree.h"

namespace Okavel {

RectTransform* ScrollRect::viewportRect() const {
    if (viewport) return viewport.Get();
    return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::ContentInView() const {
    RectTransform* view = viewportRect();
    if (!content || !view) return {};
    auto corners = content->GetWorldCorners();
    for (auto& c : corners) {
        Vector2 l = view->InverseTransformPoint(c.xy());
        c = {l.x, l.y, 0};
    }
    return UiTree::Bounds(corners.data());
}

float ScrollRect::horizontalNormalizedPosition() const {
    RectTransform* view = viewportRect();
    if (!content || !view) return 0;
    Rect c = ContentInView(), v = view->rect();
    if (c.width <= v.width) return 0;
    return (v.x - c.x) / (c.width - v.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* view = viewportRect();
    if (!content || !view) return 0;
    Rect c = ContentInView(), v = view->rect();
    if (c.height <= v.height) return 0;
    return (v.y - c.y) / (c.height - v.height);
}

void ScrollRect::MoveContent(Vector2 viewDelta) {
    RectTransform* view = viewportRect();
    if (!content || !view || (viewDelta.x == 0 && viewDelta.y == 0)) return;
    Vector2 w0 = view->TransformPoint({0, 0}), w1 = view->TransformPoint(viewDelta);
    Transform* p = content->parent();
    Vector2 d = p ? p->InverseTransformPoint(w1) - p->InverseTransformPoint(w0) : w1 - w0;
    content->localPosition.x += d.x;
    content->localPosition.y += d.y;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    RectTransform* view = viewportRect();
    if (!content || !view) return;
    Rect c = ContentInView(), v = view->rect();
    float target = v.x - value * (c.width - v.width);
    MoveContent({target - c.x, 0});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* view = viewportRect();
    if (!content || !view) return;
    Rect c = ContentInView(), v = view->rect();
    float target = v.y - value * (c.height - v.height);
    MoveContent({0, target - c.y});
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetHorizontalNormalizedPosition(value.x);
    SetVerticalNormalizedPosition(value.y);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* view = viewportRect();
    if (!view) return;
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    auto toWorld = [&](Vector2 s) { return canvas ? canvas->ScreenToWorld(s) : s; };
    Vector2 d = view->InverseTransformPoint(toWorld(e.position)) -
                view->InverseTransformPoint(toWorld(e.position - e.delta));
    MoveContent({horizontal ? d.x : 0, vertical ? d.y : 0});
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Event("onValueChanged", &ScrollRect::onValueChanged);
}

OKAVEL_REGISTER(ScrollRect)

} // namespace Okavel
