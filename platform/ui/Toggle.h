#pragma once
// An on/off switch: a click while interactable flips isOn, shows or hides its
// graphic (the check mark) and tells onValueChanged. In a toggle group only
// one is on at a time; turning the one that is on off again is refused unless
// the group allows it.
#include "platform/core/EventList.h"
#include "platform/ui/Selectable.h"

namespace Okavel {

class ToggleGroup;

class Toggle : public Selectable {
    OKAVEL_COMPONENT(Toggle, Selectable)
public:
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    EventList<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& e) override;

    static void Describe(TypeBuilder<Toggle>& t);

protected:
    void Start() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool _isOn = false;
};

} // namespace Okavel
