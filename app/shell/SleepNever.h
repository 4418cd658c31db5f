#pragma once
// Keeps the screen from dimming while the app runs.
#include "platform/core/Reflection.h"

class SleepNever : public Okavel::Component {
    OKAVEL_COMPONENT(SleepNever, Okavel::Component)
protected:
    void Awake() override;
};
