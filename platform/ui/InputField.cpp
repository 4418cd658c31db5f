#include "platform/ui/InputField.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"

namespace Okavel {

namespace {
size_t CharLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

size_t CountCharacters(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += CharLength(static_cast<unsigned char>(s[i])))
        ++n;
    return n;
}

void RemoveLastCharacter(std::string& s) {
    size_t i = s.size();
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
    }
    s.erase(i);
}

bool PressedOn(const GameObject* self) {
    auto hit = EventSystem::Raycast(Input::mousePosition().xy());
    for (const GameObject* o = hit ? hit.gameObject : nullptr; o; o = o->parent())
        if (o == self) return true;
    return false;
}
} // namespace

bool InputField::Accepts(const std::string& c, const std::string& sofar) const {
    if (c.empty() || static_cast<unsigned char>(c[0]) < 0x20) return false;
    if (contentType == ContentType::IntegerNumber)
        return (c[0] >= '0' && c[0] <= '9') || (c == "-" && sofar.empty());
    return true;
}

void InputField::SetText(const std::string& value) {
    if (value == _text) return;
    _text = value;
    Refresh();
    onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    _focused = true;
    // The press that focused the field must not also end the edit.
    _focusFrame = Engine::HasCurrent() ? Engine::Current().frameCount() : -1;
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    _focused = false;
    Refresh();
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::Awake() {
    Selectable::Awake();
    Refresh();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Update() {
    if (!_focused) return;
    long long frame = Engine::Current().frameCount();
    if (frame != _focusFrame && Input::GetMouseButtonDown(0) && !PressedOn(gameObject())) {
        DeactivateInputField();
        return;
    }
    std::string typed = Input::inputString();
    std::string next = _text;
    for (size_t i = 0; i < typed.size();) {
        size_t n = CharLength(static_cast<unsigned char>(typed[i]));
        std::string c = typed.substr(i, n);
        i += n;
        if (!Accepts(c, next)) continue;
        if (characterLimit > 0 && CountCharacters(next) >= static_cast<size_t>(characterLimit)) break;
        next += c;
    }
    if (Input::GetKeyDown(KeyCode::Backspace) && !next.empty()) RemoveLastCharacter(next);
    SetText(next);
    if (!Input::GetKeyDown(KeyCode::Return)) return;
    DeactivateInputField();
    onSubmit.Invoke(_text);
}

void InputField::Refresh() {
    if (placeholder) placeholder->SetEnabled(_text.empty() && !_focused);
    if (!textComponent) return;
    std::string shown;
    if (contentType == ContentType::Password)
        for (size_t i = 0; i < CountCharacters(_text); ++i)
            shown += "•";
    else
        shown = _text;
    // What the learner typed is shown as typed, never read as colour marks.
    textComponent->supportRichText = false;
    textComponent->text = _focused ? shown + "|" : shown;
}

void InputField::Describe(TypeBuilder<InputField>& t) {
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("contentType", &InputField::contentType);
    t.Field("characterLimit", &InputField::characterLimit);
    t.Field("text", &InputField::_text);
    t.Event("onValueChanged", &InputField::onValueChanged);
    t.Event("onEndEdit", &InputField::onEndEdit);
    t.Event("onSubmit", &InputField::onSubmit);
    t.Operation("SetText", &InputField::SetText);
}

OKAVEL_REGISTER(InputField)

} // namespace Okavel
