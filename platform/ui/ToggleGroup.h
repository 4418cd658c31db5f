#pragma once
// Makes the toggles that name it a choice of one (answer cards, voice
// pickers): turning one on turns the others off.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

#include <vector>

namespace Okavel {

class Toggle;

class ToggleGroup : public Component {
    OKAVEL_COMPONENT(ToggleGroup, Component)
public:
    bool allowSwitchOff = false;

    // The toggles of the group, in scene order.
    std::vector<Toggle*> Toggles() const;
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    void SetAllTogglesOff();
    // Called by a toggle turned on: the others go off.
    void NotifyToggleOn(Toggle* on, bool notify);

    static void Describe(TypeBuilder<ToggleGroup>& t);
};

} // namespace Okavel
