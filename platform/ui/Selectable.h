#pragma once
// The common part of buttons, sliders and drop-downs: whether the learner can
// use it now (its own flag and every canvas group above it), the tint its
// graphic shows while pressed, hovered, selected or disabled, and the hover
// and selection events.
#include "platform/core/EventList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace Okavel {

class Selectable : public Component, public PointerHandler {
    OKAVEL_COMPONENT(Selectable, Component)
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic; // this object's graphic when not set
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    EventList<> onPointerEnter;
    EventList<> onPointerExit;
    EventList<> onSelect;
    EventList<> onDeselect;

    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }
    bool isHovered() const { return _hovered; }
    bool isSelected() const { return _selected; }
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    static void Describe(TypeBuilder<Selectable>& t);

protected:
    void Awake() override;
    void LateUpdate() override;
    // Where a screen point falls on this object's rectangle, in its own space.
    Vector2 ScreenToLocal(Vector2 screen) const;

private:
    bool _pressed = false;
    bool _hovered = false;
    bool _selected = false;
};

} // namespace Okavel
