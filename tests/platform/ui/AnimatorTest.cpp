#include "UiFixture.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/StateMachine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Okavel;
using namespace Okavel::Testing;

namespace {
namespace fs = std::filesystem;

// A reward panel as a scene author writes it: it pops in, glows while shown,
// cheers at three stars, and its close button plays a closing animation whose
// last event deactivates the panel; its events reach the screen's state machine.
constexpr const char* panelScene = R"({ "objects": [
  { "name": "Flow", "components": [ { "type": "StateMachine", "fsmName": "Reward", "startState": "Wait",
      "states": { "Wait": { "transitions": { "Opened": "Wait", "Closed": "Wait" } } } } ] },
  { "name": "Canvas", "transform": { "type": "RectTransform" }, "components": [ { "type": "Canvas" } ],
    "children": [
      { "name": "Panel", "transform": { "type": "RectTransform", "sizeDelta": [400, 300] },
        "components": [
          { "type": "Image", "color": "#FFFFFF" },
          { "type": "Animator", "defaultState": "Opening",
            "clips": ["animations/PanelOpen", "animations/Glow", "animations/PanelClose", "animations/Cheer"],
            "parameters": { "Close": "trigger", "stars": 0 },
            "states": { "Opening": { "clip": "PanelOpen" }, "Shown": { "clip": "Glow" },
                        "Closing": { "clip": "PanelClose" }, "Cheer": { "clip": "Cheer", "speed": 2 } },
            "transitions": [
              { "from": "Opening", "to": "Shown", "exitTime": 1 },
              { "from": "Shown", "to": "Cheer", "conditions": [ { "parameter": "stars", "mode": "greater", "threshold": 2 } ] },
              { "from": "Cheer", "to": "Shown", "exitTime": 1 },
              { "from": "Any", "to": "Closing", "conditions": [ { "parameter": "Close", "mode": "trigger" } ] } ],
            "onAnimationEvent": [ { "target": "Flow", "operation": "SendEvent" } ] } ],
        "children": [
          { "name": "Badge", "transform": { "type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [0, 40] },
            "components": [ { "type": "Image", "sprite": "sprites/Star" } ] },
          { "name": "Progress", "transform": { "type": "RectTransform", "sizeDelta": [300, 20], "anchoredPosition": [0, -40] },
            "components": [ { "type": "Image" }, { "type": "Slider" } ] },
          { "name": "Close", "transform": { "type": "RectTransform", "sizeDelta": [80, 40], "anchoredPosition": [0, -110] },
            "components": [ { "type": "Image", "color": "#3C8DDE" },
                            { "type": "Button", "onClick": [ { "target": "Canvas/Panel", "operation": "SetTrigger", "argument": "Close" } ] } ] } ] } ] } ] })";

struct AnimatorScene : UiTest {
    fs::path root = fs::temp_directory_path() / ("okavel-animator-" + std::to_string(::getpid()));
    MemoryLogSink log;
    AnimatorScene() {
        const char* source = std::getenv("OKAVEL_SOURCE_DIR");
        fs::path samples = fs::path(source ? source : ".") / "content" / "samples";
        fs::create_directories(root / "animations");
        fs::create_directories(root / "sprites");
        fs::create_directories(root / "scenes");
        fs::copy_file(samples / "sprites" / "Star.png", root / "sprites" / "Star.png");
        fs::copy_file(samples / "sprites" / "Rounded.png", root / "sprites" / "Rounded.png");
        Write("animations/PanelOpen.json", R"({ "clip": { "curves": [
            { "property": "scale", "ease": "backOut", "keys": [[0, 0], [0.3, 1]] } ],
            "events": [ { "time": 0.3, "name": "Opened" } ] } })");
        Write("animations/Glow.json", R"({ "clip": { "loop": true, "length": 1, "curves": [
            { "path": "Badge", "property": "color", "keys": [[0, "#FFFFFF"], [0.5, [1, 0.8, 0, 1]], [1, "#FFFFFF"]] },
            { "path": "Badge", "property": "sprite", "keys": [[0, "sprites/Star"], [0.5, "sprites/Rounded"]] },
            { "path": "Progress", "component": "Slider", "property": "value", "keys": [[0, 0], [1, 1, "easeIn"]] } ] } })");
        Write("animations/Cheer.json", R"({ "clip": { "curves": [
            { "property": "rotation", "keys": [[0, 0], [0.25, 10], [0.5, 0]] } ] } })");
        Write("animations/PanelClose.json", R"({ "clip": { "curves": [
            { "property": "scale", "ease": "easeIn", "keys": [[0, 1], [0.25, 0]] } ],
            "events": [ { "time": 0.25, "name": "Closed", "operation": "SetActive", "argument": false } ] } })");
        Write("scenes/Reward.json", panelScene);
        Resources::SetRoot(root);
        engine.SetContentRoot(root);
    }
    ~AnimatorScene() override {
        Resources::SetRoot("content");
        fs::remove_all(root);
    }
    void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }
};
} // namespace

TEST_F(AnimatorScene, APanelPopsInGlowsCheersAndClosesItself) {
    OverlayCanvas("Unused"); // the screen is laid out at 800 x 600
    ASSERT_TRUE(engine.LoadSceneNow("Reward"));
    ASSERT_TRUE(log.Entries().empty()) << log.All();
    GameObject* panel = engine.Find("Canvas/Panel");
    auto* animator = panel->GetComponent<Animator>();
    auto* flow = engine.Find("Flow")->GetComponent<StateMachine>();

    // Half-way through the pop-in it is past full size: the ease overshoots.
    engine.StepFrames(9, 1.0 / 60);
    EXPECT_GT(panel->transform()->localScale.x, 1.05f);
    for (int i = 0; i < 20 && animator->currentState() != "Shown"; ++i)
        engine.Step(1.0 / 60);
    EXPECT_EQ(animator->currentState(), "Shown");
    EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 1.0f);
    EXPECT_EQ(flow->ReceivedEvents(), (std::vector<std::string>{"Opened"}));

    // Half a second into the glow the badge has turned gold and shows its other
    // picture, and the bar, easing in, is behind the straight line.
    engine.StepFrames(31, 1.0 / 60);
    auto* badge = engine.Find("Canvas/Panel/Badge")->GetComponent<Image>();
    EXPECT_NEAR(badge->color.b, 0.0f, 0.05f);
    EXPECT_NEAR(badge->color.g, 0.8f, 0.02f);
    EXPECT_EQ(badge->sprite, Resources::Load<Sprite>("sprites/Rounded"));
    float progress = engine.Find("Canvas/Panel/Progress")->GetComponent<Slider>()->value();
    EXPECT_NEAR(progress, 0.27f, 0.03f);

    // Three stars: a cheer at double speed, then back to the glow.
    animator->SetInteger("stars", 3);
    engine.Step(1.0 / 60);
    EXPECT_EQ(animator->currentState(), "Cheer");
    animator->SetInteger("stars", 0);
    engine.StepFrames(16, 1.0 / 60);
    EXPECT_EQ(animator->currentState(), "Shown");

    // The close button: the panel shrinks away and deactivates itself.
    Click({400, 300 - 110});
    EXPECT_EQ(animator->currentState(), "Closing");
    EXPECT_TRUE(panel->activeSelf());
    engine.StepFrames(20, 1.0 / 60);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_NEAR(panel->transform()->localScale.x, 0.0f, 1e-4);
    EXPECT_EQ(flow->ReceivedEvents(), (std::vector<std::string>{"Opened", "Closed"}));
}

TEST_F(AnimatorScene, EachConditionModeGatesItsTransition) {
    struct Case {
        const char* condition;
        const char* parameters;
        std::function<void(Animator&)> set;
    };
    const Case cases[] = {
        {R"({"parameter": "on", "mode": "true"})", R"({"on": false})",
         [](Animator& a) { a.SetBool("on", true); }},
        {R"({"parameter": "on", "mode": "false"})", R"({"on": true})",
         [](Animator& a) { a.SetBool("on", false); }},
        {R"({"parameter": "Go", "mode": "trigger"})", R"({"Go": "trigger"})",
         [](Animator& a) { a.SetTrigger("Go"); }},
        {R"({"parameter": "level", "mode": "greater", "threshold": 2})", R"({"level": 1})",
         [](Animator& a) { a.SetInteger("level", 3); }},
        {R"({"parameter": "speed", "mode": "less", "threshold": 0.5})", R"({"speed": 1.0})",
         [](Animator& a) { a.SetFloat("speed", 0.25f); }},
        {R"({"parameter": "level", "mode": "equals", "threshold": 4})", R"({"level": 1})",
         [](Animator& a) { a.SetInteger("level", 4); }},
        {R"({"parameter": "level", "mode": "notEqual", "threshold": 1})", R"({"level": 1})",
         [](Animator& a) { a.SetInteger("level", 2); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.condition);
        auto* o = engine.CreateObject("Animated");
        auto* animator = o->AddComponent<Animator>();
        animator->clips = {Resources::Load<AnimationClip>("animations/Glow"),
                           Resources::Load<AnimationClip>("animations/Cheer")};
        animator->defaultState = "Glow";
        animator->parameters = Json::parse(c.parameters);
        animator->transitions = Json::array(
            {{{"from", "Glow"}, {"to", "Cheer"}, {"conditions", Json::array({Json::parse(c.condition)})}}});
        engine.StepFrames(3, 1.0 / 60);
        EXPECT_EQ(animator->currentState(), "Glow");
        c.set(*animator);
        engine.Step(1.0 / 60);
        EXPECT_EQ(animator->currentState(), "Cheer");
        EXPECT_FALSE(animator->IsTriggerSet("Go")); // the transition consumed it
        engine.Destroy(o);
    }
}
