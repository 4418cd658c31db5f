#pragma once
// A piece that answers a tap. A press that became a drag (the finger moved
// more than a fingertip before letting go) is the scroll view's, not a tap.
#include "platform/core/Reflection.h"
#include "platform/ui/PointerHandler.h"

#include <functional>

class TapTarget : public Okavel::Component, public Okavel::PointerHandler {
    OKAVEL_COMPONENT(TapTarget, Okavel::Component)
public:
    static constexpr float dragDistance = 18;
    std::function<void()> onTap;

    void OnPointerClick(const Okavel::PointerEventData& e) override;

    static void Describe(Okavel::TypeBuilder<TapTarget>&) {}
};
