#pragma once
// Scrolls a list (credits) slowly and endlessly; a finger on it holds it still.
#include "platform/core/Reflection.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ScrollRect.h"

namespace Brightwell::Quorrel::Game {

class AutoScrollRect : public Okavel::Component, public Okavel::PointerHandler {
    OKAVEL_COMPONENT(AutoScrollRect, Okavel::Component)
public:
    Okavel::Ref<Okavel::ScrollRect> scrollRect;
    float autoScrollSpeed = 50;
    bool isRunning = true;
    bool isPointerDown = false;
    // x: start, y: end of the content's vertical anchored position.
    Okavel::Vector2 scrollRange;

    void OnPointerDown(const Okavel::PointerEventData&) override { isPointerDown = true; }
    void OnPointerUp(const Okavel::PointerEventData&) override { isPointerDown = false; }

    static void Describe(Okavel::TypeBuilder<AutoScrollRect>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

} // namespace Brightwell::Quorrel::Game
