#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

using namespace Okavel;
using namespace Okavel::Testing;

namespace {

// A scene script that listens to the pointer on the object it sits on, as the
// video players do on their seek sliders.
class PressWatcher : public Component, public PointerHandler {
public:
    std::vector<std::string> heard;
    void OnPointerDown(const PointerEventData&) override { heard.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { heard.push_back("up"); }
};

struct Routing : UiTest {
    Canvas* canvas = nullptr;
    Routing() { canvas = OverlayCanvas(); }
    GameObject* root() { return canvas->gameObject(); }
    Button* MakeButton(const std::string& name, Vector2 size, Vector2 at, int* clicks) {
        auto* rt = Centred(name, root(), size, at);
        rt->gameObject()->AddComponent<Image>();
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

} // namespace

TEST_F(Routing, ClicksGoToTheTopmostGraphicThatTakesHits) {
    int a = 0, b = 0;
    auto* buttonA = MakeButton("A", {200, 100}, {0, 0}, &a);  // screen x 300..500
    auto* buttonB = MakeButton("B", {200, 100}, {50, 0}, &b); // screen x 350..550, drawn above A
    engine.Step(1.0 / 60);
    struct Case {
        const char* what;
        Vector2 at;
        int a, b;
    } cases[] = {{"only A", {320, 300}, 1, 0},
                 {"only B", {540, 300}, 0, 1},
                 {"both: B lies above", {450, 300}, 0, 1},
                 {"neither", {100, 100}, 0, 0}};
    for (auto& k : cases) {
        a = b = 0;
        Click(k.at);
        EXPECT_EQ(a, k.a) << k.what;
        EXPECT_EQ(b, k.b) << k.what;
    }

    // A group that lets hits through reveals A below B; a decoration that takes
    // no hits never blocks.
    auto* group = buttonB->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    auto* decoration = Centred("Glow", root(), {800, 600})->gameObject()->AddComponent<Image>();
    decoration->raycastTarget = false;
    a = b = 0;
    Click({450, 300});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    // Not interactable, by its own flag or by a group: the click is swallowed.
    buttonA->interactable = false;
    Click({450, 300});
    buttonA->interactable = true;
    auto* groupA = buttonA->gameObject()->AddComponent<CanvasGroup>();
    groupA->interactable = false;
    Click({450, 300});
    EXPECT_EQ(a, 1);
    groupA->interactable = true;

    // Pressing on A and letting go outside it is no click; a drag that ends on A is.
    Input::PressPointer({320, 300});
    engine.Step(1.0 / 60);
    Input::ReleasePointer({100, 100});
    engine.Step(1.0 / 60);
    EXPECT_EQ(a, 1);
    Input::PressPointer({320, 300});
    engine.Step(1.0 / 60);
    Input::MovePointer({100, 100});
    engine.Step(1.0 / 60);
    Input::ReleasePointer({330, 310});
    engine.Step(1.0 / 60);
    EXPECT_EQ(a, 2);

    // A panel closed by scaling it to nothing takes no clicks anywhere.
    buttonA->transform()->localScale = {0, 0, 0};
    a = 0;
    for (Vector2 at : {Vector2{320, 300}, Vector2{400, 300}, Vector2{50, 50}})
        Click(at);
    EXPECT_EQ(a, 0);
    buttonA->transform()->localScale = {1, 1, 1};

    // An inactive button is not there at all.
    buttonB->gameObject()->SetActive(false);
    group->blocksRaycasts = true;
    Click({540, 300});
    EXPECT_EQ(b, 0);
}

TEST_F(Routing, SliderFollowsThePressAndTheDragAndReportsTakingAndLettingGo) {
    auto* rt = Centred("Slider", root(), {400, 20}, {0, -100}); // screen x 200..600, y 190..210
    rt->gameObject()->AddComponent<Image>();
    auto* fill = MakeRect("Fill", rt->gameObject(), {0, 0}, {1, 1}, {0, 0});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    auto* watcher = rt->gameObject()->AddComponent<PressWatcher>();
    std::vector<std::string> events;
    std::vector<float> values;
    slider->onPointerDown.AddListener([&] { events.push_back("down"); });
    slider->onPointerUp.AddListener([&] { events.push_back("up"); });
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    engine.Step(1.0 / 60);

    Input::PressPointer({300, 200});
    engine.Step(1.0 / 60);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5);
    EXPECT_NEAR(fill->anchorMax().x, 0.25f, 1e-5);
    Input::MovePointer({500, 260}); // off the bar vertically: the drag still counts
    engine.Step(1.0 / 60);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5);
    Input::MovePointer({900, 200});
    engine.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Input::ReleasePointer({900, 200});
    engine.Step(1.0 / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"down", "up"}));
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(fill->GetWorldCorners()[2].x, 600, 1e-3);

    // Setting the value from code notifies only on a change, and clamps.
    values.clear();
    slider->SetValue(2);
    slider->SetValue(1);
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_TRUE(values.empty());
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->SetValue(4.4f);
    EXPECT_EQ(values, (std::vector<float>{4}));
}

TEST_F(Routing, DropdownOpensSelectsAndClosesOnAClickElsewhere) {
    auto* rt = Centred("Language", root(), {160, 30}, {0, 200}); // screen y 485..515
    rt->gameObject()->AddComponent<Image>();
    auto* caption = Centred("Label", rt->gameObject(), {160, 30})->gameObject()->AddComponent<Text>();
    auto* dropdown = rt->gameObject()->AddComponent<Dropdown>();
    dropdown->options = {"中文", "English", "日本語"};
    dropdown->captionText = caption;
    std::vector<int> chosen;
    dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
    dropdown->RefreshShownValue();
    EXPECT_EQ(caption->text, "中文");
    engine.Step(1.0 / 60);

    Click({400, 500});
    EXPECT_TRUE(dropdown->expanded());
    Click({400, 440}); // the second option, two rows below the caption's bottom edge
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(caption->text, "English");
    EXPECT_EQ(chosen, (std::vector<int>{1}));

    Click({400, 500});
    Click({50, 50});
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 1);
}

TEST_F(Routing, ScrollViewPositionsAreFractionsOfTheSpareContentAndMayRunPastTheEnds) {
    auto* view = Centred("Strip", root(), {200, 100});
    view->gameObject()->AddComponent<Image>();
    auto* content = MakeRect("Content", view->gameObject(), {0, 0.5f}, {0, 0.5f}, {600, 100});
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-5);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->GetWorldCorners()[2].x, 500, 1e-3); // right edges together (screen 300..500)
    scroll->SetHorizontalNormalizedPosition(-0.25f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), -0.25f, 1e-5);
    EXPECT_NEAR(content->GetWorldCorners()[0].x, 400, 1e-3);

    engine.Step(1.0 / 60);
    Input::PressPointer({420, 300});
    engine.Step(1.0 / 60);
    Input::MovePointer({370, 330});
    engine.Step(1.0 / 60);
    Input::ReleasePointer({370, 330});
    engine.Step(1.0 / 60);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), -0.25f + 50.0f / 400, 1e-5);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-5);
}

TEST_F(UiTest, PointerAndKeyEdgesHoldForExactlyTheNextFrame) {
    Input::PressPointer({10, 20});
    Input::PressKey(KeyCode::Escape);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::mousePosition(), (Vector3{10, 20, 0}));
    engine.Step(1.0 / 60);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::ReleasePointer({11, 21});
    engine.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    engine.Step(1.0 / 60);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A tap shorter than a frame is still seen, down and up in the same frame.
    Input::PressPointer({5, 5});
    Input::ReleasePointer({5, 5});
    engine.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}
