#pragma once
// A slider between minValue and maxValue. Pressing or dragging on it moves the
// value to the pointer; every change of value runs onValueChanged. The fill
// rectangle stretches from the start to the value and the handle sits at it.
// onPointerDown and onPointerUp tell the scene when the learner takes and
// lets go of the slider (players stop updating it meanwhile).
#include "platform/core/EventList.h"
#include "platform/ui/Selectable.h"

namespace Okavel {

class Slider : public Selectable {
    OKAVEL_COMPONENT(Slider, Selectable)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    EventList<float> onValueChanged;
    EventList<> onPointerDown;
    EventList<> onPointerUp;

    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool HandlesDrag() const override { return true; }

    void OnAfterLoad(LoadContext& context) override;
    static void Describe(TypeBuilder<Slider>& t);

protected:
    void Awake() override;

private:
    float Clamp(float v) const;
    void MoveToPointer(Vector2 screen);
    void UpdateVisuals();
    float _value = 0;
};

} // namespace Okavel

OKAVEL_ENUM_NAMES(Okavel::Slider::Direction, {"LeftToRight", Okavel::Slider::Direction::LeftToRight},
                  {"RightToLeft", Okavel::Slider::Direction::RightToLeft},
                  {"BottomToTop", Okavel::Slider::Direction::BottomToTop},
                  {"TopToBottom", Okavel::Slider::Direction::TopToBottom})
