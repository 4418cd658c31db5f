#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace Okavel {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) return;
    ToggleGroup* g = group.Get();
    if (!on && g && !g->allowSwitchOff && g->ActiveToggle() == this) return;
    _isOn = on;
    ShowGraphic();
    if (on && g) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::Start() {
    ShowGraphic();
    if (_isOn && group) group->NotifyToggleOn(this, false);
}

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::_isOn);
    t.Field("graphic", &Toggle::graphic);
    t.Field("group", &Toggle::group);
    t.Event("onValueChanged", &Toggle::onValueChanged);
    t.Operation("SetIsOn", &Toggle::SetIsOn);
}

OKAVEL_REGISTER(Toggle)

} // namespace Okavel
