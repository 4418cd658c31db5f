#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

#include <utility>
#include <vector>

namespace Okavel {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

void CollectRectChildren(const GameObject* object, std::vector<RectTransform*>& out) {
    for (auto* child : object->children()) {
        auto* rt = dynamic_cast<RectTransform*>(child->transform());
        if (!rt) continue;
        out.push_back(rt);
        CollectRectChildren(child, out);
    }
}

// A placement the file gives and that reads as a vector; a bad one is reported
// by the codec and then left out.
bool LoadVector(const Json& j, Vector2& out, LoadContext& c) {
    if (j.is_null()) return false;
    size_t errors = c.errors.size();
    FieldCodec<Vector2>::Load(j, out, c);
    return c.errors.size() == errors;
}
} // namespace

Rect RectTransform::parentRect() const {
    auto* p = dynamic_cast<const RectTransform*>(parent());
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::SizeFromDelta(Vector2 delta) const {
    Rect pr = parentRect();
    return Mul(_anchorMax - _anchorMin, {pr.width, pr.height}) + delta;
}

Vector2 RectTransform::size() const {
    return SizeFromDelta(_sizeDelta);
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = parentRect();
    Vector2 low = Vector2{pr.x, pr.y} + Mul(_anchorMin, {pr.width, pr.height});
    Vector2 high = Vector2{pr.x, pr.y} + Mul(_anchorMax, {pr.width, pr.height});
    return Lerp(low, high, _pivot);
}

Vector2 RectTransform::anchoredPosition() const {
    return localPosition.xy() - AnchorReference();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(_sizeDelta, Vector2{1, 1} - _pivot);
}

template <class F> void RectTransform::ChangeLayout(F change) {
    std::vector<RectTransform*> below;
    CollectRectChildren(gameObject(), below);
    std::vector<Vector2> kept;
    kept.reserve(below.size());
    for (auto* rt : below)
        kept.push_back(rt->anchoredPosition());
    change();
    for (size_t i = 0; i < below.size(); ++i) {
        Vector2 p = below[i]->AnchorReference() + kept[i];
        below[i]->localPosition.x = p.x;
        below[i]->localPosition.y = p.y;
        below[i]->RememberSize();
    }
    RememberSize();
}

void RectTransform::RememberSize() {
    _lastSize = size();
    // Only a size laid out inside a parent rectangle is a place on screen worth
    // keeping; a root's size is its size delta.
    _hasLastSize = dynamic_cast<const RectTransform*>(parent()) != nullptr;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    Vector2 p = AnchorReference() + value;
    localPosition.x = p.x;
    localPosition.y = p.y;
}

void RectTransform::SetAnchorMin(Vector2 value) {
    ChangeLayout([&] {
        Vector2 a = anchoredPosition();
        _anchorMin = value;
        SetAnchoredPosition(a);
    });
}

void RectTransform::SetAnchorMax(Vector2 value) {
    ChangeLayout([&] {
        Vector2 a = anchoredPosition();
        _anchorMax = value;
        SetAnchoredPosition(a);
    });
}

void RectTransform::SetPivot(Vector2 value) {
    ChangeLayout([&] {
        Vector2 a = anchoredPosition();
        _pivot = value;
        SetAnchoredPosition(a);
    });
}

void RectTransform::SetSizeDelta(Vector2 value) {
    // The anchored position is the pivot's, so the pivot stays where it is.
    ChangeLayout([&] {
        Vector2 a = anchoredPosition();
        _sizeDelta = value;
        SetAnchoredPosition(a);
    });
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 delta = value - offsetMin();
    Vector2 a = anchoredPosition() + Mul(delta, Vector2{1, 1} - _pivot);
    ChangeLayout([&] {
        _sizeDelta = _sizeDelta - delta;
        SetAnchoredPosition(a);
    });
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 delta = value - offsetMax();
    Vector2 a = anchoredPosition() + Mul(delta, _pivot);
    ChangeLayout([&] {
        _sizeDelta = _sizeDelta + delta;
        SetAnchoredPosition(a);
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    Vector2 delta = _sizeDelta;
    Rect pr = parentRect();
    if (axis == Axis::Horizontal)
        delta.x = value - (_anchorMax.x - _anchorMin.x) * pr.width;
    else
        delta.y = value - (_anchorMax.y - _anchorMin.y) * pr.height;
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    float z = position().z;
    for (auto& c : corners) {
        Vector2 w = TransformPoint(c.xy());
        c = {w.x, w.y, z};
    }
    return corners;
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // A rectangle scaled to nothing (a closed panel) covers no point; the inverse
    // mapping would otherwise fold every point onto its pivot.
    Vector3 s = lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    return rect().Contains(InverseTransformPoint(world));
}

void RectTransform::OnParentChanged() {
    // The base transform has already kept the local or the world placement; the
    // size is kept with it, whatever the new parent's rectangle.
    if (_hasLastSize) {
        Rect pr = parentRect();
        _sizeDelta = _lastSize - Mul(_anchorMax - _anchorMin, {pr.width, pr.height});
    }
    RememberSize();
}

void RectTransform::OnAfterLoad(LoadContext& context) {
    Vector2 anchored, offMin, offMax;
    ChangeLayout([&] {
        SetAnchoredPosition(LoadVector(_fileAnchoredPosition, anchored, context) ? anchored : Vector2{});
    });
    if (LoadVector(_fileOffsetMin, offMin, context)) SetOffsetMin(offMin);
    if (LoadVector(_fileOffsetMax, offMax, context)) SetOffsetMax(offMax);
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::_anchorMin);
    t.Field("anchorMax", &RectTransform::_anchorMax);
    t.Field("pivot", &RectTransform::_pivot);
    t.Field("sizeDelta", &RectTransform::_sizeDelta);
    t.Field("anchoredPosition", &RectTransform::_fileAnchoredPosition);
    t.Field("offsetMin", &RectTransform::_fileOffsetMin);
    t.Field("offsetMax", &RectTransform::_fileOffsetMax);
}

OKAVEL_REGISTER(RectTransform)

} // namespace Okavel
