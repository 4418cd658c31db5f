// The stars sample: a button tells the scene's state machine, which shows the
// count in a label, fills the bar through a call with a variable argument, and
// at three stars turns on the hidden reward panel.
#include "UiFixture.h"

#include "platform/core/StateMachine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Okavel;
using namespace Okavel::Testing;

TEST_F(UiTest, StarsSampleCountsTapsAndCelebratesTheThird) {
    ASSERT_NO_FATAL_FAILURE(OpenSample("Stars"));
    auto score = [&] { return engine.Find("Canvas/Score")->GetComponent<Text>()->text; };
    auto* bar = engine.Find("Canvas/Progress")->GetComponent<Image>();
    EXPECT_EQ(score(), "星星：0 / 3");
    EXPECT_EQ(engine.Find("Canvas/Reward"), nullptr);

    Click({400, 240}); // the button
    EXPECT_EQ(score(), "星星：1 / 3");
    EXPECT_NEAR(bar->fillAmount, 0.34f, 1e-5);
    Click({400, 240});
    Click({400, 240});
    EXPECT_EQ(score(), "星星：3 / 3 ★★★");
    EXPECT_NEAR(bar->fillAmount, 1.0f, 1e-5);
    EXPECT_NE(engine.Find("Canvas/Reward"), nullptr);
    EXPECT_EQ(engine.Find("Flow")->GetComponent<StateMachine>()->ActiveStateName(), "Celebrating");
}
