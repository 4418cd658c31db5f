/*
 * Keeps a group of toggles to one choice. Membership is stored in the toggles, not here: Toggles
 * scans the engine's live objects on each call and picks those whose group is this one, and the
 * other methods build on that scan.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/core/Engine.h"
#include "platform/ui/Toggle.h"

namespace Okavel {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    if (!Engine::HasCurrent()) return out;
    for (auto& o : Engine::Current().objects()) {
        if (o->IsDestroying()) continue;
        for (auto* t : o->GetComponents<Toggle>())
            if (t->group.Get() == this) out.push_back(t);
    }
    return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto* t : Toggles())
        if (t->isOn() && t->isActiveAndEnabled()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (auto* t : Toggles())
        t->SetIsOn(false);
    allowSwitchOff = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    bool keep = allowSwitchOff;
    // Raised for the loop, so the rule against turning off the last toggle cannot refuse these
    // calls; the owner's setting comes back afterwards.
    allowSwitchOff = true;
    for (auto* t : Toggles()) {
        if (t == on) continue;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = keep;
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    t.Operation("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

OKAVEL_REGISTER(ToggleGroup)

} // namespace Okavel
