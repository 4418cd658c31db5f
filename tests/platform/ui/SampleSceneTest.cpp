#include "UiFixture.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"

using namespace Okavel;
using namespace Okavel::Testing;

// The sample scene, driven the way the window drives it (800 x 600, one
// canvas unit a pixel, y from the bottom).
TEST_F(UiTest, SampleSceneAnswersThePointer) {
    ASSERT_NO_FATAL_FAILURE(OpenSample("Sample"));

    auto* star = engine.Find("Canvas/Star")->GetComponent<Animation>();
    Click({200, 340}); // the button
    EXPECT_TRUE(star->IsPlaying("Pulse"));
    engine.StepFrames(6, 1.0 / 60);
    EXPECT_GT(star->transform()->localScale.x, 1.1f);

    auto* gauge = engine.Find("Canvas/Gauge")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(gauge->fillAmount, 0.3f);
    Input::PressPointer({300, 200}); // a quarter along the slider
    engine.Step(1.0 / 60);
    Input::MovePointer({500, 200});
    engine.Step(1.0 / 60);
    Input::ReleasePointer({500, 200});
    engine.Step(1.0 / 60);
    EXPECT_NEAR(engine.Find("Canvas/Slider")->GetComponent<Slider>()->value(), 0.75f, 1e-5);
    EXPECT_NEAR(gauge->fillAmount, 0.75f, 1e-5);

    auto* language = engine.Find("Canvas/Language")->GetComponent<Dropdown>();
    Click({120, 70});
    ASSERT_TRUE(language->expanded());
    Click({120, 106}); // no room below: the list opens upward, the third option just above
    EXPECT_EQ(language->value(), 2);
    EXPECT_EQ(language->captionText->text, "日本語");

    auto* name = engine.Find("Canvas/Name")->GetComponent<InputField>();
    Click({400, 70});
    ASSERT_TRUE(name->isFocused());
    Input::TypeText("小明");
    engine.Step(1.0 / 60);
    EXPECT_EQ(name->text(), "小明");
    EXPECT_FALSE(engine.Find("Canvas/Name/Placeholder")->GetComponent<Text>()->enabled());
    Resources::SetRoot("content");
}
