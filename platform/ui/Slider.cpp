#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Okavel {

float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float before = _value;
    SetValueWithoutNotify(v);
    if (_value != before) onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return (_value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::MoveToPointer(Vector2 screen) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Vector2 local = ScreenToLocal(screen);
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float extent = horizontal ? r.width : r.height;
    if (extent <= 0) return;
    float n = horizontal ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
    n = std::clamp(n, 0.0f, 1.0f);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    onPointerDown.Invoke();
    MoveToPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) MoveToPointer(e.position);
}

void Slider::OnPointerUp(const PointerEventData& e) {
    bool wasPressed = isPressed();
    Selectable::OnPointerUp(e);
    if (wasPressed) onPointerUp.Invoke();
}

void Slider::UpdateVisuals() {
    float n = std::clamp(normalizedValue(), 0.0f, 1.0f);
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    auto set = [&](RectTransform* rt, float lo, float hi) {
        Vector2 aMin = rt->anchorMin(), aMax = rt->anchorMax();
        (horizontal ? aMin.x : aMin.y) = lo;
        (horizontal ? aMax.x : aMax.y) = hi;
        if (aMin != rt->anchorMin()) rt->SetAnchorMin(aMin);
        if (aMax != rt->anchorMax()) rt->SetAnchorMax(aMax);
    };
    if (fillRect) set(fillRect.Get(), reversed ? 1 - n : 0, reversed ? 1 : n);
    if (handleRect) {
        float at = reversed ? 1 - n : n;
        set(handleRect.Get(), at, at);
    }
}

void Slider::Awake() {
    Selectable::Awake();
    SetValueWithoutNotify(_value);
}

void Slider::OnAfterLoad(LoadContext&) {
    _value = Clamp(_value);
}

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("direction", &Slider::direction);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("value", &Slider::_value);
    t.Event("onValueChanged", &Slider::onValueChanged);
    t.Event("onPointerDown", &Slider::onPointerDown);
    t.Event("onPointerUp", &Slider::onPointerUp);
    t.Operation("SetValue", &Slider::SetValue);
}

OKAVEL_REGISTER(Slider)

} // namespace Okavel
