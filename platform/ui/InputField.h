#pragma once
// A one-line text field. A click focuses it; while focused, typed text is
// added (up to characterLimit characters when that is above zero), Backspace
// removes the last character, and Return or a press anywhere else ends the
// edit. Every change runs onValueChanged, the end of an edit onEndEdit, and an
// edit ended by Return (the keyboard's "done") onSubmit after it. The
// text component shows the text (dots for passwords) and the placeholder shows
// while the field is empty.
#include "platform/core/EventList.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <string>

namespace Okavel {

class InputField : public Selectable {
    OKAVEL_COMPONENT(InputField, Selectable)
public:
    enum class ContentType { Standard, Password, IntegerNumber };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    EventList<std::string> onValueChanged;
    EventList<std::string> onEndEdit;
    EventList<std::string> onSubmit;

    const std::string& text() const { return _text; }
    void SetText(const std::string& value);
    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& e) override;

    static void Describe(TypeBuilder<InputField>& t);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool Accepts(const std::string& character, const std::string& sofar) const;
    void Refresh();
    std::string _text;
    bool _focused = false;
    long long _focusFrame = -1;
};

} // namespace Okavel

OKAVEL_ENUM_NAMES(Okavel::InputField::ContentType, {"Standard", Okavel::InputField::ContentType::Standard},
                  {"Password", Okavel::InputField::ContentType::Password},
                  {"IntegerNumber", Okavel::InputField::ContentType::IntegerNumber})
