#pragma once
// What a component implements to hear the pointer. The event system finds the
// topmost graphic under the pointer and tells every handler on the nearest
// object (that graphic's or an ancestor's) that has one; drags go to the nearest
// object whose handler takes drags. A click is a press and a release on the
// same object. The pointer entering and leaving an object's graphics
// (hover, with a mouse) and the selection moving to the object pressed last
// are told the same way.
#include "platform/core/Math.h"

namespace Okavel {

struct PointerEventData {
    Vector2 position;      // screen pixels, from the lower-left corner
    Vector2 pressPosition; // where the press began
    Vector2 delta;         // movement since the last event
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual bool HandlesDrag() const { return false; }
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

} // namespace Okavel
