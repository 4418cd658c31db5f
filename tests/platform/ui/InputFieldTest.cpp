#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

using namespace Okavel;
using namespace Okavel::Testing;

namespace {
struct Field : UiTest {
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes, ends;
    Field() {
        auto* canvas = OverlayCanvas();
        auto* rt = Centred("Account", canvas->gameObject(), {300, 40}); // screen 250..550 x 280..320
        rt->gameObject()->AddComponent<Image>();
        shown = Centred("Text", rt->gameObject(), {300, 40})->gameObject()->AddComponent<Text>();
        hint = Centred("Placeholder", rt->gameObject(), {300, 40})->gameObject()->AddComponent<Text>();
        hint->text = "帳號";
        field = rt->gameObject()->AddComponent<InputField>();
        field->textComponent = shown;
        field->placeholder = hint;
        field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit.AddListener([this](const std::string& v) { ends.push_back(v); });
        engine.Step(1.0 / 60);
    }
    void Type(const std::string& text) {
        Input::TypeText(text);
        engine.Step(1.0 / 60);
    }
    void Key(KeyCode key) {
        Input::PressKey(key);
        engine.Step(1.0 / 60);
        Input::ReleaseKey(key);
        engine.Step(1.0 / 60);
    }
};
} // namespace

TEST_F(Field, ClickTypeEraseAndReturn) {
    Type("ignored"); // not focused yet
    EXPECT_EQ(field->text(), "");
    Click({400, 300});
    ASSERT_TRUE(field->isFocused());
    EXPECT_FALSE(hint->enabled());
    Type("ab");
    Type("中<b>");
    EXPECT_EQ(field->text(), "ab中<b>");
    EXPECT_EQ(shown->text, "ab中<b>|");
    EXPECT_FALSE(shown->supportRichText);
    for (int i = 0; i < 4; ++i)
        Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "ab");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(shown->text, "ab");
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
    EXPECT_EQ(changes.front(), "ab");
    EXPECT_EQ(changes.back(), "ab");

    // A press elsewhere also ends the edit; an empty field shows its placeholder again.
    Click({400, 300});
    for (int i = 0; i < 2; ++i)
        Key(KeyCode::Backspace);
    Click({50, 50});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.back(), "");
    EXPECT_TRUE(hint->enabled());
}

TEST_F(Field, PasswordsLimitsAndNumbers) {
    field->contentType = InputField::ContentType::Password;
    field->characterLimit = 4;
    Click({400, 300});
    Type("密碼12345");
    EXPECT_EQ(field->text(), "密碼12");
    EXPECT_EQ(shown->text, "••••|");
    field->SetText("");
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 0;
    Type("-4a2-\n");
    EXPECT_EQ(field->text(), "-42");
    field->interactable = false;
    Click({50, 50});
    Click({400, 300});
    EXPECT_FALSE(field->isFocused());
}
