#include "UiFixture.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace Okavel;
using namespace Okavel::Testing;

namespace {
namespace fs = std::filesystem;

// A question screen: three answer cards in a row, one choice of them; below,
// a window onto a grid of picture buttons whose second row is masked off.
constexpr const char* choicesScene = R"({ "objects": [
  { "name": "Canvas", "transform": { "type": "RectTransform" }, "components": [ { "type": "Canvas" } ],
    "children": [
      { "name": "Answers", "transform": { "type": "RectTransform", "sizeDelta": [700, 120], "anchoredPosition": [0, 150] },
        "components": [ { "type": "ToggleGroup" },
                        { "type": "HorizontalLayoutGroup", "spacing": 20, "padding": [10, 10, 10, 10],
                          "childAlignment": "MiddleCenter" } ],
        "children": [
          { "name": "A", "transform": { "type": "RectTransform", "sizeDelta": [200, 100] },
            "components": [ { "type": "Image" },
                            { "type": "Toggle", "group": "Canvas/Answers", "graphic": "Canvas/Answers/A/Check",
                              "highlightedColor": "#FFEEAA" } ],
            "children": [ { "name": "Check", "transform": { "type": "RectTransform", "sizeDelta": [30, 30] },
                            "components": [ { "type": "Image", "color": "#2E9E4F" } ] } ] },
          { "name": "B", "transform": { "type": "RectTransform", "sizeDelta": [200, 100] },
            "components": [ { "type": "Image" },
                            { "type": "Toggle", "group": "Canvas/Answers", "graphic": "Canvas/Answers/B/Check" } ],
            "children": [ { "name": "Check", "transform": { "type": "RectTransform", "sizeDelta": [30, 30] },
                            "components": [ { "type": "Image", "color": "#2E9E4F" } ] } ] },
          { "name": "C", "transform": { "type": "RectTransform", "sizeDelta": [200, 100] },
            "components": [ { "type": "Image" },
                            { "type": "Toggle", "group": "Canvas/Answers", "graphic": "Canvas/Answers/C/Check" } ],
            "children": [ { "name": "Check", "transform": { "type": "RectTransform", "sizeDelta": [30, 30] },
                            "components": [ { "type": "Image", "color": "#2E9E4F" } ] } ] } ] },
      { "name": "Window", "transform": { "type": "RectTransform", "sizeDelta": [300, 100], "anchoredPosition": [0, -100] },
        "components": [ { "type": "RectMask2D" } ],
        "children": [
          { "name": "Grid", "transform": { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            "components": [ { "type": "GridLayoutGroup", "cellSize": [90, 90], "spacing": [15, 10],
                              "constraint": "FixedColumnCount", "constraintCount": 3 } ],
            "children": [
              { "name": "P0", "transform": { "type": "RectTransform" }, "components": [ { "type": "Image" }, { "type": "Button" } ] },
              { "name": "P1", "transform": { "type": "RectTransform" }, "components": [ { "type": "Image" }, { "type": "Button" } ] },
              { "name": "P2", "transform": { "type": "RectTransform" }, "components": [ { "type": "Image" }, { "type": "Button" } ] },
              { "name": "P3", "transform": { "type": "RectTransform" }, "components": [ { "type": "Image" }, { "type": "Button" } ] },
              { "name": "P4", "transform": { "type": "RectTransform" }, "components": [ { "type": "Image" }, { "type": "Button" } ] } ] } ] } ] } ] })";

struct ChoicesScene : UiTest {
    fs::path root = fs::temp_directory_path() / ("okavel-choices-" + std::to_string(::getpid()));
    MemoryLogSink log;
    ChoicesScene() {
        fs::create_directories(root / "scenes");
        std::ofstream(root / "scenes" / "Choices.json") << choicesScene;
        Resources::SetRoot(root);
        engine.SetContentRoot(root);
    }
    ~ChoicesScene() override {
        Resources::SetRoot("content");
        fs::remove_all(root);
    }
    Toggle* Card(const char* name) {
        return engine.Find(std::string("Canvas/Answers/") + name)->GetComponent<Toggle>();
    }
    Vector2 ScreenCentre(const char* path) {
        auto c = dynamic_cast<RectTransform*>(engine.Find(path)->transform())->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
};
} // namespace

TEST_F(ChoicesScene, CardsLineUpAndAreAChoiceOfOne) {
    ASSERT_TRUE(engine.LoadSceneNow("Choices"));
    ASSERT_TRUE(log.Entries().empty()) << log.All();
    engine.Step(1.0 / 60);
    // 3 cards of 200 and 2 gaps of 20 in 680 free units: 20 units each side, centred on 400 x 450.
    ExpectNear(ScreenCentre("Canvas/Answers/A"), {180, 450});
    ExpectNear(ScreenCentre("Canvas/Answers/B"), {400, 450});
    ExpectNear(ScreenCentre("Canvas/Answers/C"), {620, 450});

    std::vector<std::string> heard;
    for (const char* name : {"A", "B", "C"})
        Card(name)->onValueChanged.AddListener(
            [&heard, name](bool on) { heard.push_back(std::string(name) + (on ? " on" : " off")); });
    auto* checkA = engine.Find("Canvas/Answers/A/Check")->GetComponent<Image>();
    EXPECT_FALSE(checkA->enabled());

    Click({180, 450});
    EXPECT_TRUE(Card("A")->isOn());
    EXPECT_TRUE(checkA->enabled());
    Click({400, 450});
    EXPECT_TRUE(Card("B")->isOn());
    EXPECT_FALSE(Card("A")->isOn());
    EXPECT_FALSE(checkA->enabled());
    Click({400, 450}); // the chosen card stays chosen
    EXPECT_TRUE(Card("B")->isOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"A on", "A off", "B on"}));
}

TEST_F(ChoicesScene, HoverAndSelectionFollowThePointer) {
    ASSERT_TRUE(engine.LoadSceneNow("Choices"));
    engine.Step(1.0 / 60);
    int entered = 0, left = 0, selected = 0, deselected = 0;
    Toggle* a = Card("A");
    a->onPointerEnter.AddListener([&] { ++entered; });
    a->onPointerExit.AddListener([&] { ++left; });
    a->onSelect.AddListener([&] { ++selected; });
    a->onDeselect.AddListener([&] { ++deselected; });

    Input::MovePointer({180, 450});
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(a->isHovered());
    EXPECT_EQ(engine.Find("Canvas/Answers/A")->GetComponent<Image>()->tint,
              (Color{1, 0xEE / 255.0f, 0xAA / 255.0f, 1}));
    Input::MovePointer({700, 50});
    engine.Step(1.0 / 60);
    EXPECT_FALSE(a->isHovered());
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);

    Click({180, 450});
    EXPECT_TRUE(a->isSelected());
    Click({620, 450});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(Card("C")->isSelected());
    Click({700, 50}); // nothing there: nothing stays selected
    EXPECT_FALSE(Card("C")->isSelected());
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(deselected, 1);
}

TEST_F(ChoicesScene, TheGridFillsRowsAndTheMaskKeepsThePointerOffHiddenCells) {
    ASSERT_TRUE(engine.LoadSceneNow("Choices"));
    engine.Step(1.0 / 60);
    // The window spans x 250..550, y 150..250 on screen; cells of 90 with gaps of 15 from its upper left.
    ExpectNear(ScreenCentre("Canvas/Window/Grid/P0"), {295, 205});
    ExpectNear(ScreenCentre("Canvas/Window/Grid/P2"), {505, 205});
    ExpectNear(ScreenCentre("Canvas/Window/Grid/P3"), {295, 105});
    int clicks[5] = {};
    for (int i = 0; i < 5; ++i)
        engine.Find("Canvas/Window/Grid/P" + std::to_string(i))
            ->GetComponent<Button>()
            ->onClick.AddListener([&clicks, i] { ++clicks[i]; });
    Click({295, 205});
    Click({295, 140}); // P3's top part, below the window
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[3], 0);
}
