// The missions and levels screens with progress of a given shape, and the
// small effects the menu scenes use, on the virtual clock.
#include "tests/wordgame/GameScreenFixture.h"

#include "wordgame/game/Levels.h"
#include "wordgame/game/MissionButton.h"
#include "wordgame/game/Missions.h"
#include "wordgame/game/UIEvents.h"
#include "wordgame/utility/ImageFill.h"
#include "wordgame/utility/SceneLoader.h"
#include "wordgame/utility/ScoreCounter.h"
#include "wordgame/utility/SingletonManager.h"
#include "wordgame/utility/TransformScale.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Brightwell::Quorrel::Testing {
namespace {

using Utility::SceneLoader;

// Open makes the engine and loads a scene, ShapeMission then rewrites the progress held by the
// live managers, and Reload loads the scene again so that the screen is built from it.
// ShapeMission goes through the managers' instance pointers, so it comes after Open.
class MenuScreensTest : public GameScreenTest {
protected:
    // The group is static and outlives a test's engine, so a test that ends on the second group
    // would otherwise change where the next one starts.
    MenuScreensTest() { Game::Missions::lastSelectedGroup = 0; }

    void Open(const std::string& scene) {
        engine = std::make_unique<Okavel::Engine>();
        engine->SetContentRoot(WordgameContent());
        ASSERT_TRUE(engine->LoadSceneNow(scene)) << log.All();
        Wait(0.6);
    }
    // Goes through the game's own loader and steps the clock until the loader's object turns
    // inactive again, for at most 3 seconds.
    void Reload(const std::string& scene) {
        SceneLoader::Load(scene);
        ASSERT_TRUE(
            engine->StepUntil([] { return !SceneLoader::instance->gameObject()->activeSelf(); }, 3.0, frame));
        Step();
    }

    // Mission 1 gets `count` levels; the first `unlocked` are open, with the given stars.
    void ShapeMission(int count, int unlocked, std::vector<int> stars = {}) {
        auto& mission = MissionsManager::instance->missions[0];
        // Added levels are copies of the first, so the mission must already have one; a smaller
        // count drops levels from the end.
        mission.levels.resize(static_cast<size_t>(count), mission.levels.front());
        MissionsManager::instance->Init();
        auto& record = DataManager::instance->finalizedMissionsData[0];
        record->levelsData.clear();
        for (int l = 1; l <= count; ++l) {
            auto level = std::make_shared<LevelData>();
            level->ID = l;
            level->isLocked = l > unlocked;
            // Levels past the end of the list get 0 stars: with {3, 1} and three levels, level 3
            // gets 0. The index is one less than the ID.
            const int s = l <= static_cast<int>(stars.size()) ? stars[static_cast<size_t>(l) - 1] : 0;
            level->starsNumber = Utility::CommonUtil::IntNumberToLevelStarsNumberEnum(s);
            record->levelsData.push_back(level);
        }
    }
};

// The number that follows is the slot's place on the page, from 1, and not the level: slot 1 shows
// level 13 on the second page.
constexpr const char* slots = "Canvas/LevelsUI/Slots/Level-";
constexpr const char* pages = "Canvas/LevelsUI/Pages/";

TEST_F(MenuScreensTest, TheLevelsScreenOpensOnTheReachedPageAndPagesThroughTheRest) {
    Open("Levels");
    // At 12 slots a page, 30 levels fill three pages. The last open level is 14, so the screen
    // opens on page 2 (levels 13 to 24) with level 14 in slot 2. The total is 14 x 3 = 42 stars.
    ShapeMission(30, 14, std::vector<int>(14, 3));
    Reload("Levels");
    EXPECT_EQ(Label(std::string(pages) + "PageText")->text, "2/3");
    EXPECT_EQ(Label(std::string(slots) + "1/Number")->text, "13");
    EXPECT_TRUE(Interactable(std::string(pages) + "NextButton"));
    EXPECT_TRUE(Interactable(std::string(pages) + "PreviousButton"));
    EXPECT_TRUE(Shown("Canvas/LevelsUI/YouHere"));
    EXPECT_EQ(SpriteAt(std::string(slots) + "2/Button"), "level-unlocked") << "level 14";
    EXPECT_EQ(SpriteAt(std::string(slots) + "3/Button"), "level-locked") << "level 15";
    EXPECT_FALSE(Interactable(std::string(slots) + "3/Button"));
    EXPECT_EQ(Label("Canvas/LevelsUI/ScorePanel/Score")->text, "42");

    TapObject(std::string(pages) + "NextButton");
    // Checked before any wait: the button is active on page 2 and again on page 3, so it is off
    // just during the change.
    EXPECT_FALSE(Interactable(std::string(pages) + "PreviousButton")) << "inert while the slots change";
    Wait(1.2);
    EXPECT_EQ(Label(std::string(pages) + "PageText")->text, "3/3");
    EXPECT_EQ(Label(std::string(slots) + "1/Number")->text, "25");
    EXPECT_TRUE(Shown(std::string(slots) + "6"));
    EXPECT_FALSE(Shown(std::string(slots) + "7")) << "only 30 levels";
    EXPECT_FALSE(Interactable(std::string(pages) + "NextButton"));
    EXPECT_TRUE(Interactable(std::string(pages) + "PreviousButton"));
    EXPECT_FALSE(Shown("Canvas/LevelsUI/YouHere")) << "the mark stays on the reached page";
    EXPECT_EQ(Find(std::string(slots) + "1")->transform()->localScale, Okavel::Vector3::One());

    MissionsManager::instance->testMode = true;
    Reload("Levels");
    EXPECT_TRUE(Interactable(std::string(slots) + "3/Button")) << "test mode leaves locked levels playable";
}

TEST_F(MenuScreensTest, TheTotalStarsLightAtAFillAboveAThirdAndAboveThreeFifths) {
    Open("Levels");
    const std::string stars = "Canvas/LevelsUI/ScorePanel/Stars/";
    // Ten levels give at most 30 stars. 18/30 is exactly three fifths, which isn't above it, so
    // one star lights; 19/30 lights two; 9/30 is under a third and lights none; 30/30 lights all
    // three.
    const std::vector<std::pair<std::vector<int>, int>> cases{
        {{3, 3, 3, 3, 3, 3}, 1}, {{3, 3, 3, 3, 3, 3, 1}, 2}, {{3, 3, 3}, 0}, {std::vector<int>(10, 3), 3}};
    for (const auto& [earned, lit] : cases) {
        ShapeMission(10, 10, earned);
        Reload("Levels");
        int on = 0;
        for (const char* star : {"One", "Two", "Three"})
            on += SpriteAt(stars + star) == "star-on" ? 1 : 0;
        EXPECT_EQ(on, lit) << earned.size() << " levels with stars of 10";
    }
}

TEST_F(MenuScreensTest, AMissionButtonShowsItsScoreRatingLockAndGroup) {
    Open("Missions");
    // 7 of 4 x 3 = 12 stars is about 0.58, enough for the first rating star and short of the
    // second.
    ShapeMission(4, 4, {3, 3, 1, 0});
    Reload("Missions");
    const std::string card = "Canvas/Groups/Group-1/Mission-1/";
    EXPECT_EQ(Label(card + "Score/Text")->text, "7/12");
    EXPECT_EQ(SpriteAt(card + "Rating/StarOne"), "star-on");
    EXPECT_EQ(SpriteAt(card + "Rating/StarTwo"), "star-off");
    EXPECT_EQ(SpriteAt(card + "Completed"), "medal-off");

    TapObject("Canvas/NextGroupButton");
    const std::string second = "Canvas/Groups/Group-2/Mission-2/";
    ASSERT_TRUE(Shown(second + "Lock")) << "mission 2 starts locked";
    EXPECT_FALSE(Shown(second + "PlayButton"));
    // Groups are named from 1 but indexed from 0, so Group-2 is index 1.
    EXPECT_EQ(Game::Missions::lastSelectedGroup, 1);
    Reload("Missions");
    EXPECT_TRUE(Shown("Canvas/Groups/Group-2")) << "the screen comes back on the group shown last";
    EXPECT_FALSE(Shown("Canvas/Groups/Group-1"));
    EXPECT_EQ(Find("Canvas/Pointers")->children().size(), 3u) << "one dot a mission";
}

// The page dots under the missions are buttons: a tap on one shows its group.
TEST_F(MenuScreensTest, TappingAPageDotShowsItsGroup) {
    Open("Missions");
    ASSERT_TRUE(Find("Canvas/Pointers/Pointer-1"));
    TapObject("Canvas/Pointers/Pointer-1");
    EXPECT_TRUE(Shown("Canvas/Groups/Group-2"));
    EXPECT_FALSE(Shown("Canvas/Groups/Group-1"));
    EXPECT_EQ(SpriteAt("Canvas/Pointers/Pointer-1"), "dot-on");
    EXPECT_EQ(Game::Missions::lastSelectedGroup, 1);
    TapObject("Canvas/Pointers/Pointer-0");
    EXPECT_TRUE(Shown("Canvas/Groups/Group-1"));
    EXPECT_EQ(SpriteAt("Canvas/Pointers/Pointer-0"), "dot-on");
}

// A locked mission opens its levels only when the missions screen's lock
// feature is off.
TEST_F(MenuScreensTest, ALockedMissionOpensOnlyWithTheLockFeatureOff) {
    Open("Missions");
    ASSERT_TRUE(DataManager::instance->finalizedMissionsData[1]->isLocked);
    const Game::Mission* second = &MissionsManager::instance->missions[1];
    // Raised directly, as a locked mission shows no play button to tap.
    Game::UIEvents::instance->MissionButtonEvent(second);
    // Gives a scene load time to finish, so that one started by mistake would show in the check
    // below.
    Wait(1.0);
    EXPECT_EQ(engine->ActiveScene().name, "Missions") << "locked";
    Game::Missions::instance->enableLockFeature = false;
    Game::UIEvents::instance->MissionButtonEvent(second);
    Wait(1.0);
    EXPECT_EQ(engine->ActiveScene().name, "Levels");
    EXPECT_EQ(MissionsManager::instance->selectedMissionID, 2);
}

TEST(MissionButtonName, OnlyAWordADashAndANumberNameAMission) {
    // -1 means the name gives no mission. The last case has a number followed by a letter, so
    // reading just the leading digits isn't enough.
    const std::vector<std::pair<std::string, int>> cases{
        {"Mission-3", 3}, {"Mission-12", 12}, {"Mission3", -1},  {"Mission-3-b", -1},
        {"Mission-", -1}, {"Mission-x", -1},  {"Mission-3x", -1}};
    for (const auto& [name, id] : cases)
        EXPECT_EQ(Game::MissionButton::IdFromName(name), id) << name;
}

TEST_F(MenuScreensTest, AScoreCounterCountsEveryStepAndStopsOnTheTarget) {
    engine = std::make_unique<Okavel::Engine>();
    Okavel::GameObject* o = Okavel::GameObject::Create("Score");
    auto* text = o->AddComponent<Okavel::Text>();
    auto* counter = o->AddComponent<Utility::ScoreCounter>();
    counter->runOnStart = true;
    std::string last;
    int changes = 0;
    // The steps are short enough for each value to stay on screen for at least one frame; a longer
    // step could pass over some and lower the count. The empty start value makes the first 0 count
    // as a change, so 0 to 100 gives 101.
    for (int i = 0; i < 400; ++i) {
        engine->Step(0.01);
        if (text->text != last) ++changes, last = text->text;
    }
    EXPECT_EQ(last, "100");
    EXPECT_EQ(changes, 101) << "the first 0, then each of the 100 steps";
}

TEST_F(MenuScreensTest, ALoopingScalePulsesBetweenItsTwoSizes) {
    engine = std::make_unique<Okavel::Engine>();
    Okavel::GameObject* o = Okavel::GameObject::Create("Pulse");
    auto* scale = o->AddComponent<Utility::TransformScale>();
    scale->runOnStart = true;
    scale->loop = true;
    scale->scaleZ = true;
    scale->targetScale = {1.2f, 1.2f, 1.2f};
    int tops = 0, bottoms = 0;
    float previous = 1;
    // Remembers the direction, so that each turn counts once: sizes 1.1, 1.2, 1.15, 1.1 give one
    // top, counted at 1.15. Equal sizes in a row count as no turn.
    bool rising = true;
    for (int i = 0; i < 600; ++i) {
        engine->Step(frame);
        const float x = o->transform()->localScale.x;
        ASSERT_GE(x, 1.0f - 1e-5f);
        ASSERT_LE(x, 1.2f + 1e-5f);
        if (rising && x < previous) ++tops, rising = false;
        if (!rising && x > previous) ++bottoms, rising = true;
        previous = x;
    }
    EXPECT_GE(tops, 5);
    EXPECT_GE(bottoms, 5);
}

TEST_F(MenuScreensTest, HeldCreditsStayStillAndGoOnFromThereWhenReleased) {
    Open("About");
    auto* content = Find("Canvas/Panel/Viewport/Content")->GetComponent<Okavel::RectTransform>();
    const float before = content->anchoredPosition().y;
    Wait(0.5);
    const float moving = content->anchoredPosition().y;
    EXPECT_GT(moving, before);
    const Okavel::Vector2 at = ScreenOf(Find("Canvas/Panel"));
    Okavel::Input::MovePointer(at);
    Okavel::Input::PressPointer(at);
    Step();
    // Read after one step, so the press has already been handled.
    const float held = content->anchoredPosition().y;
    Wait(1.0);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, held);
    Okavel::Input::ReleasePointer(at);
    Step(2);
    EXPECT_GT(content->anchoredPosition().y, held);
    // The upper bound is there for a jump ahead: two frames may move the credits by less than 10.
    EXPECT_LT(content->anchoredPosition().y, held + 10);
}

} // namespace
} // namespace Brightwell::Quorrel::Testing

namespace Brightwell::Quorrel::Testing {
namespace {

TEST_F(MenuScreensTest, ASingletonListedTwiceIsMadeOnceAndAMissingOneIsReported) {
    engine = std::make_unique<Okavel::Engine>();
    Okavel::Resources::SetRoot(WordgameContent());
    auto adLayer = Okavel::Resources::Load<Okavel::Template>("singletons/AdLayer");
    ASSERT_NE(adLayer, nullptr);
    // Created inactive, so the manager's list is filled before Activate sets it going.
    Okavel::GameObject* holder = engine->CreateObject("Holder", false);
    auto* manager = holder->AddComponent<Utility::SingletonManager>();
    manager->values = {adLayer, nullptr, adLayer};
    engine->Activate(holder);
    int made = 0;
    for (Okavel::GameObject* root : engine->RootObjects())
        made += root->name == "AdLayer" ? 1 : 0;
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(log.Contains("Undefined value is found in SingletonManager component"));
}

// The settings screen's reset asks first; only its "yes" clears the progress.
TEST_F(MenuScreensTest, ClearingTheProgressAsksFirstAndOnlyYesClearsIt) {
    const std::string dialog = "Canvas/Dialogs/ResetGameConfirmDialog";
    // The order matters: No runs first and must leave the progress whole, since the Yes case then
    // needs stars and an open level to clear.
    const struct {
        const char* button;
        const char* logged;
        bool cleared;
    } cases[] = {{"NoButton", "Reset Game Confirm Dialog : No button clicked", false},
                 {"YesButton", "Reset Game Confirm Dialog : Yes button clicked", true}};
    Open("Settings");
    ShapeMission(3, 2, {3, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        TapObject("Canvas/Panel/ResetButton");
        Wait(0.3);
        ASSERT_TRUE(Shown(dialog));
        TapObject(dialog + "/" + c.button);
        Wait(0.5);
        EXPECT_FALSE(Shown(dialog));
        EXPECT_TRUE(log.Contains(c.logged));
        const auto& levels = DataManager::instance->finalizedMissionsData[0]->levelsData;
        // Level 2 starts open and level 1 with three stars, so a clear shows as a lock on the one
        // and no stars on the other.
        EXPECT_EQ(levels[1]->isLocked, c.cleared);
        EXPECT_EQ(levels[0]->starsNumber == LevelData::StarsNumber::ZERO, c.cleared);
    }
}

TEST_F(MenuScreensTest, AFillRunsToItsValueAndSaysSoOnce) {
    engine = std::make_unique<Okavel::Engine>();
    Okavel::GameObject* o = Okavel::GameObject::Create("Bar");
    auto* image = o->AddComponent<Okavel::Image>();
    auto* fill = o->AddComponent<Utility::ImageFill>();
    fill->speed = 2;
    fill->toValue = 0.8f;
    int finished = 0;
    fill->onFinishEvent.AddListener([&] { ++finished; });
    fill->Run();
    // 12 frames of 0.02 s make 0.24 s, short of the 0.4 s that 0.8 takes at speed 2, so the finish
    // event must not have fired yet.
    engine->StepFrames(12, 0.02);
    EXPECT_NEAR(image->fillAmount, 0.48f, 1e-4f) << "2 a second for 0.24 s";
    EXPECT_EQ(finished, 0);
    // Another 1.2 s at speed 2 would add 2.4, so the fill has to stop at its target, and the
    // frames left over must not raise the event again.
    engine->StepFrames(60, 0.02);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.8f);
    EXPECT_EQ(finished, 1);
    fill->ResetToFirstValue();
    EXPECT_FLOAT_EQ(image->fillAmount, 0.0f);
}

} // namespace
} // namespace Brightwell::Quorrel::Testing
