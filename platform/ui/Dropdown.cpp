#include "platform/ui/Dropdown.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace Okavel {

void Dropdown::SetValueWithoutNotify(int index) {
    int last = static_cast<int>(options.size()) - 1;
    _value = std::clamp(index, 0, std::max(0, last));
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    int before = _value;
    SetValueWithoutNotify(index);
    if (_value != before) onValueChanged.Invoke(_value);
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    captionText->text = _value < static_cast<int>(options.size()) ? options[_value] : "";
}

void Dropdown::Show() {
    if (IsInteractable() && !options.empty()) _expanded = true;
}

void Dropdown::Hide() {
    _expanded = false;
}

std::array<Vector3, 4> Dropdown::OptionWorldCorners(int index) const {
    RectTransform* rt = rectTransform();
    std::array<Vector3, 4> out{};
    if (!rt) return out;
    Rect r = rt->rect();
    float top = r.y - r.height * static_cast<float>(index);
    Vector2 local[4] = {{r.x, top - r.height}, {r.x, top}, {r.xMax(), top}, {r.xMax(), top - r.height}};
    float z = rt->position().z;
    for (int i = 0; i < 4; ++i) {
        Vector2 w = rt->TransformPoint(local[i]);
        out[i] = {w.x, w.y, z};
    }
    return out;
}

int Dropdown::OptionAt(Vector2 world) const {
    RectTransform* rt = rectTransform();
    if (!rt || !_expanded) return -1;
    Rect r = rt->rect();
    Vector2 local = rt->InverseTransformPoint(world);
    if (local.x < r.x || local.x > r.xMax() || local.y > r.y || r.height <= 0) return -1;
    int index = static_cast<int>((r.y - local.y) / r.height);
    return index < static_cast<int>(options.size()) ? index : -1;
}

void Dropdown::ChooseOption(int index) {
    Hide();
    if (index >= 0 && IsInteractable()) SetValue(index);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (_expanded)
        Hide();
    else
        Show();
}

void Dropdown::Awake() {
    Selectable::Awake();
    SetValueWithoutNotify(_value);
}

void Dropdown::OnDisable() {
    _expanded = false;
}

void Dropdown::OnAfterLoad(LoadContext&) {
    int last = static_cast<int>(options.size()) - 1;
    _value = std::clamp(_value, 0, std::max(0, last));
}

void Dropdown::Describe(TypeBuilder<Dropdown>& t) {
    t.Field("options", &Dropdown::options);
    t.Field("captionText", &Dropdown::captionText);
    t.Field("listColor", &Dropdown::listColor);
    t.Field("itemTextColor", &Dropdown::itemTextColor);
    t.Field("value", &Dropdown::_value);
    t.Event("onValueChanged", &Dropdown::onValueChanged);
    t.Operation("SetValue", &Dropdown::SetValue);
}

OKAVEL_REGISTER(Dropdown)

} // namespace Okavel
