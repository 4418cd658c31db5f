#pragma once
// The common part of buttons, sliders and drop-downs: whether the learner can
// use it now (its own flag and every canvas group above it), and the tint its
// graphic shows while pressed or disabled.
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

    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    static void Describe(TypeBuilder<Selectable>& t);

protected:
    void Awake() override;
    void LateUpdate() override;
    // Where a screen point falls on this object's rectangle, in its own space.
    Vector2 ScreenToLocal(Vector2 screen) const;

private:
    bool _pressed = false;
};

} // namespace Okavel
