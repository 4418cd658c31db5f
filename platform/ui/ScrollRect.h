#pragma once
// A scroll view: the content rectangle moves behind the viewport (this object's
// rectangle when no viewport is set), which clips it. Normalised positions run
// from 0 (content's left or bottom edge at the viewport's) to 1 (right or top
// edges together); values outside 0..1 are kept, so scenes may scroll past
// either end. Dragging moves the content along the enabled axes.
#include "platform/core/EventList.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace Okavel {

class ScrollRect : public Component, public PointerHandler {
    OKAVEL_COMPONENT(ScrollRect, Component)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    EventList<Vector2> onValueChanged;

    RectTransform* viewportRect() const;
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    void SetNormalizedPosition(Vector2 value);

    void OnDrag(const PointerEventData& e) override;
    bool HandlesDrag() const override { return true; }

    static void Describe(TypeBuilder<ScrollRect>& t);

private:
    // The content's rectangle in the viewport's space.
    Rect ContentInView() const;
    // Moves the content by a distance measured in the viewport's space.
    void MoveContent(Vector2 viewDelta);
};

} // namespace Okavel
