#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace Okavel {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) _pressed = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    _pressed = false;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    _hovered = true;
    onPointerEnter.Invoke();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    _hovered = false;
    onPointerExit.Invoke();
}

void Selectable::OnSelect() {
    _selected = true;
    onSelect.Invoke();
}

void Selectable::OnDeselect() {
    _selected = false;
    onDeselect.Invoke();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    if (!targetGraphic) return;
    targetGraphic->tint = !IsInteractable() ? disabledColor
                          : _pressed        ? pressedColor
                          : _hovered        ? highlightedColor
                          : _selected       ? selectedColor
                                            : normalColor;
}

Vector2 Selectable::ScreenToLocal(Vector2 screen) const {
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    Vector2 world = canvas ? canvas->ScreenToWorld(screen) : screen;
    return transform()->InverseTransformPoint(world);
}

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("normalColor", &Selectable::normalColor);
    t.Field("pressedColor", &Selectable::pressedColor);
    t.Field("disabledColor", &Selectable::disabledColor);
    t.Field("highlightedColor", &Selectable::highlightedColor);
    t.Field("selectedColor", &Selectable::selectedColor);
    t.Event("onPointerEnter", &Selectable::onPointerEnter);
    t.Event("onPointerExit", &Selectable::onPointerExit);
    t.Event("onSelect", &Selectable::onSelect);
    t.Event("onDeselect", &Selectable::onDeselect);
}

OKAVEL_REGISTER(Selectable)

} // namespace Okavel
