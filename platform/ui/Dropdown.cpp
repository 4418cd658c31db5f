#include "platform/ui/Dropdown.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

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
    if (!IsInteractable() || options.empty()) return;
    // A list that would run off the bottom of the canvas opens upward.
    _opensUpward = false;
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    while (canvas && !canvas->isRootCanvas())
        canvas = canvas->gameObject()->parent()->GetComponentInParent<Canvas>();
    if (canvas && canvas->rectTransform()) {
        float bottom = canvas->rectTransform()->GetWorldCorners()[0].y;
        float lowest = OptionWorldCorners(static_cast<int>(options.size()) - 1)[0].y;
        _opensUpward = lowest < bottom - 0.001f;
    }
    _expanded = true;
}

void Dropdown::Hide() {
    _expanded = false;
}

float Dropdown::OptionTop(int index) const {
    Rect r = rectTransform()->rect();
    int count = static_cast<int>(options.size());
    // Upward lists keep the first option on top, as downward ones do.
    if (_opensUpward) return r.yMax() + r.height * static_cast<float>(count - index);
    return r.y - r.height * static_cast<float>(index);
}

std::array<Vector3, 4> Dropdown::OptionWorldCorners(int index) const {
    RectTransform* rt = rectTransform();
    std::array<Vector3, 4> out{};
    if (!rt) return out;
    Rect r = rt->rect();
    float top = OptionTop(index);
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
    if (local.x < r.x || local.x > r.xMax() || r.height <= 0) return -1;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        float top = OptionTop(i);
        if (local.y <= top && local.y >= top - r.height) return i;
    }
    return -1;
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
