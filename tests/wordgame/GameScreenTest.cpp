// The game screen played as a child plays it: letters found on the grid and
// tapped through the input layer, the win dialog, and the progress saved and
// read back by every storage method; then what goes wrong on the way.
#include "GameScreenFixture.h"

#include "wordgame/game/Booster.h"
#include "wordgame/game/MissionCatalogue.h"
#include "wordgame/game/Progress.h"
#include "wordgame/game/Timer.h"
#include "wordgame/game/UIEvents.h"
#include "wordgame/utility/AdLayer.h"
#include "wordgame/utility/Colors.h"

#include "platform/ui/Physics2D.h"

#include <gmock/gmock.h>

namespace Brightwell::Quorrel::Testing {
namespace {

using Method = DataManager::SerilizationMethod;

// The words of mission 1, level 1, in the order the level asks for them. PlayLevel spells them one
// after another, so a change of order here would tap wrong letters and count tries.
const std::vector<std::string> levelOne{"CAT", "DOG"};

// Runs the same win once per storage method. The parameter chooses how progress is written in the
// first half of the test and how it is read in the second.
class WinAndSave : public GameScreenTest, public ::testing::WithParamInterface<Method> {};

// Plays level 1 without a mistake, copies the records from memory, then ends the engine and checks
// that a new DataManager reads equal records from what was stored.
TEST_P(WinAndSave, ALevelSpelledOnTheGridIsRatedSavedAndReadBackTheSame) {
    OpenGame(GetParam());
    EXPECT_EQ(Label("Canvas/GameUI/TopBar/LevelTitle/Text")->text, "Level 1");
    EXPECT_EQ(Label("Canvas/GameUI/TopBar/Clock/Time")->text, "03:20");
    EXPECT_EQ(Find("Canvas/GameUI/GridContainer")->transform()->Find("7x7-Grid")->gameObject()->name,
              "7x7-Grid");

    // The word is split before its last letter because the third tap completes it and opens the
    // word dialog; the half-spelt state can only be seen here.
    SpellWord("CA");
    EXPECT_EQ(Label("Canvas/GameUI/Side/WordPanel/WordText")->text, "CA");
    EXPECT_GT(SoundLevel(), 0.01f) << "the letter sound plays";
    SpellWord("T");
    ContinueAfterWord();
    Wait(1.2);
    EXPECT_GT(SoundLevel(), 0.01f) << "the spoken word plays";
    SpellWord("DOG");
    ContinueAfterWord();
    Wait(0.5);

    ASSERT_TRUE(Shown("Canvas/Dialogs/WinDialog")) << log.All();
    EXPECT_TRUE(log.Contains("Level 1 completed"));
    // Play so far took a few seconds of virtual time, far below the 50 s at which the first star
    // is lost.
    EXPECT_EQ(StarsShownOnWinDialog(), 3) << "spelled well inside the first star period";
    EXPECT_EQ(Label("Canvas/Dialogs/WinDialog/Tries")->text, "Tries : 0");
    EXPECT_EQ(Label("Canvas/Dialogs/WinDialog/BestTries")->text, "Best Tries : 0");
    EXPECT_EQ(Label("Canvas/Dialogs/WinDialog/LevelTitle")->text, "Level 1");

    // Lists count from zero while the screen counts from one: records[0] is mission 1,
    // levelsData[0] is level 1 and levelsData[1] is the level that the win unlocks.
    auto& records = DataManager::instance->finalizedMissionsData;
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0]->levelsData[0]->starsNumber, LevelData::StarsNumber::THREE);
    EXPECT_EQ(records[0]->levelsData[0]->bestTries, 0.0f);
    EXPECT_FALSE(records[0]->levelsData[1]->isLocked) << "the next level opens";
    // The records are copied level by level because the list holds shared pointers. Without new
    // MissionData and LevelData objects, inMemory would point at the very records it is meant to
    // be an independent snapshot of.
    MissionDataList inMemory;
    for (const auto& m : records) {
        auto copy = std::make_shared<MissionData>(*m);
        copy->levelsData = Utility::LevelDataList::Vector{}; // its own list, not the shared one
        for (const auto& l : m->levelsData)
            copy->levelsData.push_back(std::make_shared<LevelData>(*l));
        inMemory.push_back(copy);
    }

    // Drops the engine and opens the store again on the same folder, so what is compared below has
    // to come from storage and not from objects left in memory.
    Restart();
    engine = std::make_unique<Okavel::Engine>();
    // No scene is loaded this time. The mission catalogue and a DataManager are enough to read
    // progress back, and no game screen is there to change the records before they are compared.
    auto* catalogue = Okavel::GameObject::Create("MissionsManager")->AddComponent<MissionsManager>();
    catalogue->missions = *Game::MissionCatalogue::Load(WordgameContent() / "catalogue.json");
    catalogue->Init();
    auto* data = Okavel::GameObject::Create("DataManager")->AddComponent<DataManager>();
    // Set before the first frame is stepped, so that the records are read with the same method
    // that wrote them.
    data->serilizationMethod = GetParam();
    Step();
    EXPECT_TRUE(Utility::SameRecords(data->finalizedMissionsData, inMemory)) << log.All();
}

// The name of the enum value becomes the end of the test's name, so a failure shows at once which
// storage method broke.
INSTANTIATE_TEST_SUITE_P(EveryStorageMethod, WinAndSave,
                         ::testing::Values(Method::KEY_VALUE_STORE, Method::BINARY, Method::XML),
                         [](const auto& info) { return Okavel::EnumToString(info.param); });

// Time here is counted in frames of 1/60 s, so Wait(60) steps 3600 frames without waiting in real
// time. With star periods of 50 s, 60 s lies in the second period and leaves 2 stars, while 120 s
// lies in the third and leaves 1.
TEST_F(GameScreenTest, StarsFollowTheVirtualTimeTheLevelTook) {
    struct Case {
        double seconds;
        int stars;
    };
    for (Case c : {Case{60, 2}, Case{120, 1}}) {
        SCOPED_TRACE(c.seconds);
        OpenGame(Method::KEY_VALUE_STORE);
        Wait(c.seconds);
        // Spelling both words adds only about a second: two frames a tap and 0.3 s a dialog. That
        // is too little to carry either case over the next star boundary.
        PlayLevel(levelOne);
        Wait(0.5);
        EXPECT_EQ(StarsShownOnWinDialog(), c.stars);
        // Restart keeps the store, so the second pass begins with the 2 stars of the first already
        // saved. Expecting 1 here means that the latest result replaces the record, even when it
        // is worse.
        EXPECT_EQ(
            static_cast<int>(DataManager::instance->finalizedMissionsData[0]->levelsData[0]->starsNumber),
            c.stars);
        // Each pass needs a fresh engine, and the old one has to be gone before OpenGame builds
        // the next scene.
        Restart();
    }
}

// Follows the clock over two star boundaries, at 50 s and 100 s, and checks both the number of
// stars left and the short-lived object that shows a star falling.
TEST_F(GameScreenTest, EachLostStarFallsOffTheBarOnce) {
    OpenGame(Method::KEY_VALUE_STORE);
    // Counts the falling stars present at this moment, not all that ever fell: once a star's
    // object is removed from TopCanvas the count goes down again.
    auto dropped = [this] {
        int n = 0;
        for (Okavel::GameObject* o : Find("Canvas/TopCanvas")->children())
            n += o->name == "DroppedStar";
        return n;
    };
    // Opening the screen steps frames too, so the level's clock may already have moved.
    // Subtracting it stops the wait 0.1 s before the first boundary; the next 0.2 s then crosses
    // it, to about 50.1 s.
    Wait(49.9 - Game::Timer::instance->timeCounter); // on the level's own clock
    EXPECT_EQ(Game::Progress::instance->starsCount, 3);
    EXPECT_EQ(dropped(), 0);
    Wait(0.2);
    EXPECT_EQ(Game::Progress::instance->starsCount, 2);
    EXPECT_EQ(dropped(), 1);
    Wait(1);
    EXPECT_EQ(dropped(), 1) << "star 1 falls once";
    // The clock is now near 53.6 s, more than 3 s after the star fell at 50 s.
    Wait(2.5);
    EXPECT_EQ(dropped(), 0) << "gone after 3 s";
    // 50.1 + 1 + 2.5 + 47 gives about 100.6 s, so the second boundary at 100 s was crossed less
    // than a second ago and its star is still falling.
    Wait(47); // just past the second period
    EXPECT_EQ(Game::Progress::instance->starsCount, 1);
    EXPECT_EQ(dropped(), 1);
}

// Other tests rely on this: they open the game with a fixed seed and expect the same letters and
// bombs on every run.
TEST_F(GameScreenTest, TheSameSeedDealsTheSameGrid) {
    // Deals a grid and writes it as one character a cell: '*' for a bomb, the letter itself, or
    // '.' for an empty cell. The engine is ended afterwards so that the next deal starts from a
    // new scene.
    auto deal = [this](unsigned seed) {
        OpenGame(Method::KEY_VALUE_STORE, 1, seed);
        std::string grid;
        for (GridCell* cell : Cells())
            grid += cell->isBomb ? '*' : cell->letter ? static_cast<char>(cell->letter->value) : '.';
        Restart();
        return grid;
    };
    const std::string first = deal(11);
    // 7 x 7 cells make 49. The six letters of CAT and DOG take six of them, which leaves the 43
    // free cells from which the number of bombs follows.
    EXPECT_EQ(first.size(), 49u);
    EXPECT_EQ(std::count(first.begin(), first.end(), '*'), 4) << "43 free cells give 4 bombs";
    EXPECT_EQ(deal(11), first);
    EXPECT_NE(deal(12), first);
}

TEST_F(GameScreenTest, AWrongLetterCountsATryAndStaysFree) {
    OpenGame(Method::KEY_VALUE_STORE);
    // Any letter that is not C, the first letter of CAT.
    Okavel::GameObject* wrong = nullptr;
    // D, O and G come first because the level's second word needs them on the grid; the other
    // letters are there only if the deal put them there.
    for (char letter : std::string("DOGBEFHIJ"))
        if (auto tiles = Tiles(letter); !tiles.empty()) {
            wrong = tiles.front();
            break;
        }
    ASSERT_NE(wrong, nullptr);
    Tap(ScreenOf(wrong));
    EXPECT_EQ(Label("Canvas/GameUI/Side/TriesBox/Tries")->text, "1");
    EXPECT_EQ(Label("Canvas/GameUI/Side/WordPanel/WordText")->text, "");
    SpellWord("C");
    // SpellWord picks the first tile showing C, and the accepted tile stays on the grid, so
    // front() gives that same tile again. The tap counts as a second try and the spelt C is kept.
    Tap(ScreenOf(Tiles('C').front()));
    EXPECT_EQ(Label("Canvas/GameUI/Side/TriesBox/Tries")->text, "2") << "the accepted C tapped again";
    EXPECT_EQ(Label("Canvas/GameUI/Side/WordPanel/WordText")->text, "C");
}

TEST_F(GameScreenTest, ABombExplodesOnceTakesALifeAndVibrates) {
    OpenGame(Method::KEY_VALUE_STORE);
    auto bombs = Bombs();
    ASSERT_EQ(bombs.size(), 4u);
    auto* lives = Find("Canvas/GameUI/TopBar/Lives/LivesFill")->GetComponent<Okavel::Image>();
    EXPECT_FLOAT_EQ(lives->fillAmount, 1);
    // The place is kept because it is tapped twice. After the explosion Bombs() would leave this
    // cell out, since its collider is disabled.
    const Okavel::Vector2 at = ScreenOf(bombs[0]->gameObject());
    Tap(at);
    // The bar shows the share of lives left: 3 of 4 is 0.75.
    EXPECT_FLOAT_EQ(lives->fillAmount, 0.75f);
    EXPECT_EQ(Device().VibrationCount(), 1);
    EXPECT_NE(Find("Canvas/GameUI/GridContainer/7x7-Grid/GridContents/Explosion"), nullptr);
    Tap(at);
    EXPECT_FLOAT_EQ(lives->fillAmount, 0.75f) << "a blocked bomb is gone";
    // One try for both taps together: the second, on the blocked cell, costs neither a life nor a
    // try.
    EXPECT_EQ(Label("Canvas/GameUI/Side/TriesBox/Tries")->text, "1");
}

TEST_F(GameScreenTest, LosingEveryLifeOpensTheNoLivesDialogAndStopsPlay) {
    OpenGame(Method::KEY_VALUE_STORE);
    // Bombs() is called once, before the first tap, so the list does not shrink while its bombs
    // explode. Four bombs against four lives is just enough to lose them all.
    for (GridCell* bomb : Bombs())
        Tap(ScreenOf(bomb->gameObject()));
    Wait(0.3);
    EXPECT_TRUE(Shown("Canvas/Dialogs/NoLivesDialog"));
    EXPECT_TRUE(log.Contains("You have no lives"));
    EXPECT_FALSE(GameManager::instance->isRunning);
    // The lives booster brings one back and play goes on; the tap on 再一條命
    // stays on the dialog, whatever letter lies under it.
    const int tries = GameManager::instance->currentTries;
    const Okavel::Vector2 yes = ScreenOf(Find("Canvas/Dialogs/NoLivesDialog/YesButton"));
    // A ray with no direction tests a single point. If no grid cell lay under the button, the
    // checks on tries and letters below would pass without proving anything.
    const auto under = Okavel::Physics2D::Raycast(Okavel::Camera::main()->ScreenToWorldPoint(yes).xy(), {0, 0});
    ASSERT_TRUE(under && under.collider->gameObject()->CompareTag("GridCell")) << "a tile lies under 再一條命";
    // A child's quick second tap lands while the dialog is still closing over the grid.
    Tap(yes);
    Tap(yes);
    Wait(0.5);
    EXPECT_FALSE(Shown("Canvas/Dialogs/NoLivesDialog"));
    EXPECT_TRUE(GameManager::instance->isRunning);
    EXPECT_EQ(GameManager::instance->currentLives, 1);
    // The count starts at 3, so 2 shows that the two quick taps spent one booster between them.
    EXPECT_EQ(DataManager::instance->LoadLivesIncrementCount(), 2);
    EXPECT_EQ(GameManager::instance->currentTries, tries) << "the tap counted as a mistake on the grid";
    EXPECT_EQ(Label("Canvas/GameUI/Side/WordPanel/WordText")->text, "") << "the tap picked a letter";

}

// The level lasts 200 s, shown as 03:20 at the start. After 199 s one second is left, in red, and
// the next 1.2 s runs the clock out; play stops first and the dialog is looked for 1.2 s later.
TEST_F(GameScreenTest, TimeRunningOutOpensTheNoTimeDialogWithNoStarsLeft) {
    OpenGame(Method::KEY_VALUE_STORE);
    Wait(199);
    EXPECT_EQ(Label("Canvas/GameUI/TopBar/Clock/Time")->text, "00:01");
    EXPECT_EQ(Label("Canvas/GameUI/TopBar/Clock/Time")->color, Utility::Colors::redColor);
    Wait(1.2);
    EXPECT_FALSE(GameManager::instance->isRunning);
    Wait(1.2);
    EXPECT_TRUE(Shown("Canvas/Dialogs/NoTimeDialog"));
    EXPECT_TRUE(log.Contains("Show Timeout dialog"));
    EXPECT_EQ(Game::Progress::instance->starsCount, 0);
    // The back key keeps a decision about the level open.
    PressBackKey();
    Step(20);
    EXPECT_TRUE(Shown("Canvas/Dialogs/NoTimeDialog"));
    // Asking for more time gives it after the dialog's closing animation: this
    // app shows no advertisement, so nothing stands in between.
    TapObject("Canvas/Dialogs/NoTimeDialog/YesButton");
    EXPECT_THAT(AdPackage::AdLayer::instance->received, ::testing::Contains("ON_RENEW_BOOSTER"));
    Wait(0.6);
    EXPECT_FALSE(Shown("Canvas/Dialogs/NoTimeDialog"));
    EXPECT_TRUE(GameManager::instance->isRunning);
    // Two periods are 100 s. The limit of 90 leaves room for the time that runs while the dialog
    // closes.
    EXPECT_GT(Game::Timer::instance->timeInSeconds, 90) << "two star periods given back";
    EXPECT_EQ(Game::Progress::instance->starsCount, 1);
}

// The boosters start with 3 for time, 3 for lives and 5 for help. Each is used where it has
// something to give, and its stored count is read back after the tap.
TEST_F(GameScreenTest, EachBoosterHelpsOnceAndItsCountIsKept) {
    OpenGame(Method::KEY_VALUE_STORE);
    const std::string boosters = "Canvas/GameUI/Side/Boosters/";

    // 60 s is past the first boundary at 50 s, so there is a lost star for the time booster to
    // bring back.
    Wait(60);
    EXPECT_EQ(Game::Progress::instance->starsCount, 2);
    TapObject(boosters + "TimeBooster");
    Step();
    EXPECT_EQ(Game::Progress::instance->starsCount, 3) << "two star periods given back";
    EXPECT_EQ(DataManager::instance->LoadTimeIncrementCount(), 2);
    EXPECT_EQ(Label(boosters + "TimeBooster/Badge/Count")->text, "2");

    TapObject(boosters + "LivesBooster");
    EXPECT_EQ(DataManager::instance->LoadLivesIncrementCount(), 3) << "full lives: nothing used";
    // A life has to be lost first, because the booster is not spent while all lives are there.
    Tap(ScreenOf(Bombs()[0]->gameObject()));
    TapObject(boosters + "LivesBooster");
    EXPECT_EQ(GameManager::instance->currentLives, GameManager::instance->totalLives);
    EXPECT_EQ(DataManager::instance->LoadLivesIncrementCount(), 2);

    // Help gives the next letter the word needs. Nothing is spelt yet, so that is the C of CAT.
    TapObject(boosters + "HelpBooster");
    EXPECT_EQ(Label("Canvas/GameUI/Side/WordPanel/WordText")->text, "C");
    EXPECT_EQ(DataManager::instance->LoadHelpCount(), 4);

    // Used up: the renewal offer opens instead, and it renews that booster only.
    for (int i = 0; i < 4; ++i) {
        TapObject(boosters + "HelpBooster");
        // The four uses give A, T, D and O. The T completes CAT, and its dialog has to be closed
        // before the next tap. DOG stays one letter short, so the level is not won and the offer
        // can still be tested.
        if (Shown("Canvas/Dialogs/WordDialog")) ContinueAfterWord();
    }
    EXPECT_EQ(DataManager::instance->LoadHelpCount(), 0);
    TapObject(boosters + "HelpBooster");
    Wait(0.3);
    EXPECT_TRUE(Shown("Canvas/Dialogs/RenewBoosterDialog"));
    EXPECT_FALSE(GameManager::instance->isRunning);
    TapObject("Canvas/Dialogs/RenewBoosterDialog/NoButton");
    Wait(0.5);
    EXPECT_FALSE(Shown("Canvas/Dialogs/RenewBoosterDialog"));
    EXPECT_TRUE(GameManager::instance->isRunning);
}

TEST_F(GameScreenTest, PauseStopsTheClockAndTheGridUntilResumed) {
    OpenGame(Method::KEY_VALUE_STORE);
    Wait(2);
    TapObject("Canvas/GameUI/Side/Buttons/PauseButton");
    Wait(0.3);
    ASSERT_TRUE(Shown("Canvas/Dialogs/LeaveConfirmDialog"));
    // Both the shown time and the counter behind it are kept: the label changes only once a
    // second, while the counter would give away a single frame of play.
    const std::string clock = Label("Canvas/GameUI/TopBar/Clock/Time")->text;
    const float played = Game::Timer::instance->timeCounter;
    Wait(10);
    EXPECT_EQ(Label("Canvas/GameUI/TopBar/Clock/Time")->text, clock);
    EXPECT_FLOAT_EQ(Game::Timer::instance->timeCounter, played);
    TapObject("Canvas/Dialogs/LeaveConfirmDialog/ResumeButton");
    Wait(0.5);
    EXPECT_FALSE(Shown("Canvas/Dialogs/LeaveConfirmDialog"));
    EXPECT_GT(Game::Timer::instance->timeCounter, played);
    // Winning the level after the pause shows that the grid takes taps again, not only that the
    // clock runs.
    PlayLevel(levelOne);
    Wait(0.5);
    EXPECT_TRUE(Shown("Canvas/Dialogs/WinDialog"));
}

TEST_F(GameScreenTest, LeavingMidLevelSavesNothing) {
    OpenGame(Method::KEY_VALUE_STORE);
    SpellWord("CAT");
    ContinueAfterWord();
    // The back key opens the pause dialog; from there the child leaves the game.
    PressBackKey();
    Wait(0.3);
    ASSERT_TRUE(Shown("Canvas/Dialogs/LeaveConfirmDialog"));
    TapObject("Canvas/Dialogs/LeaveConfirmDialog/QuitButton");
    Wait(0.3);
    TapObject("Canvas/Dialogs/ExitConfirmDialog/YesButton");
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_TRUE(log.Contains("Exit Confirm Dialog : Yes button clicked"));
    // These are the two entries a win of level 1 would change: its own stars and the lock of level
    // 2. Looking for keys works because this test opened the game with the key-value method.
    EXPECT_FALSE(
        Okavel::KeyValueStore::Default().HasKey(DataManager::instance->GetPPLevelStarsNumberStrKey(1, 1)));
    EXPECT_FALSE(
        Okavel::KeyValueStore::Default().HasKey(DataManager::instance->GetPPLevelLockedStrKey(1, 2)));
}

TEST_F(GameScreenTest, SayingNoToLeavingKeepsTheLevelWhereItWas) {
    OpenGame(Method::KEY_VALUE_STORE);
    SpellWord("CA");
    TapObject("Canvas/GameUI/Side/Buttons/PauseButton");
    Wait(0.3);
    TapObject("Canvas/Dialogs/LeaveConfirmDialog/QuitButton");
    Wait(0.3);
    ASSERT_TRUE(Shown("Canvas/Dialogs/ExitConfirmDialog"));
    TapObject("Canvas/Dialogs/ExitConfirmDialog/NoButton");
    Wait(0.5);
    EXPECT_TRUE(log.Contains("Exit Confirm Dialog : No button clicked"));
    EXPECT_FALSE(engine->QuitRequested());
    EXPECT_FALSE(Shown("Canvas/Dialogs/ExitConfirmDialog"));
    TapObject("Canvas/Dialogs/LeaveConfirmDialog/ResumeButton");
    Wait(0.3);
    SpellWord("T");
    ContinueAfterWord();
    // T completes the word only if C and A are still held. The index counts from zero, so 1 means
    // that CAT is done and DOG is next.
    EXPECT_EQ(GameManager::instance->currentWordIndex, 1) << "the half-spelt word was kept";
}

// The pictures are paged as a child taps the arrows; the clock waits meanwhile.
TEST_F(GameScreenTest, TheHowToPlayPicturesPageBothWaysAndHoldTheClock) {
    OpenGame(Method::KEY_VALUE_STORE);
    const std::string dialog = "Canvas/Dialogs/HowToPlayDialog";
    // What one page has to show, with the state of both arrows: the first page has nowhere to go
    // back to and the last nowhere to go on to.
    struct Page {
        const char* picture;
        const char* caption;
        bool previous, next;
    };
    const std::vector<Page> pages{
        {"tap", "看看圖片，照順序點出它的字母", false, true},
        {"bomb", "小心炸彈！點到會少一顆心", true, true},
        {"stars", "越快找到，星星越多", true, true},
        {"boosters", "卡住了？時鐘、愛心和燈泡會幫你", true, false},
    };
    // Takes the page counted from zero; the trace prints it counted from one.
    auto expectPage = [&](size_t n) {
        SCOPED_TRACE("page " + std::to_string(n + 1));
        EXPECT_EQ(SpriteAt(dialog + "/Picture"), pages[n].picture);
        EXPECT_EQ(Label(dialog + "/Caption")->text, pages[n].caption);
        EXPECT_EQ(Interactable(dialog + "/PreviousButton"), pages[n].previous);
        EXPECT_EQ(Interactable(dialog + "/NextButton"), pages[n].next);
    };

    Wait(2);
    TapObject("Canvas/GameUI/Side/HowToPlayButton");
    Wait(0.3);
    ASSERT_TRUE(Shown(dialog));
    const float played = Game::Timer::instance->timeCounter;
    expectPage(0);
    EXPECT_FALSE(Shown(dialog + "/PlayButton")) << "shown once the last picture is reached";
    // A tap on a disabled arrow must leave the page as it is; the same is tried with the other
    // arrow on the last page.
    TapObject(dialog + "/PreviousButton");
    expectPage(0);
    for (size_t n = 1; n < pages.size(); ++n) {
        TapObject(dialog + "/NextButton");
        expectPage(n);
    }
    EXPECT_TRUE(Shown(dialog + "/PlayButton"));
    TapObject(dialog + "/NextButton");
    expectPage(pages.size() - 1);
    // The decrement happens in the condition, so with four pages the body sees 2, 1 and 0.
    // Counting down with n >= 0 would never end, because size_t has no negative values.
    for (size_t n = pages.size() - 1; n-- > 0;) {
        TapObject(dialog + "/PreviousButton");
        expectPage(n);
    }
    EXPECT_TRUE(Shown(dialog + "/PlayButton")) << "stays once seen";
    Wait(5);
    EXPECT_FLOAT_EQ(Game::Timer::instance->timeCounter, played);

    TapObject(dialog + "/PlayButton");
    Wait(0.5);
    EXPECT_FALSE(Shown(dialog));
    EXPECT_FALSE(Shown("Canvas/Dialogs/LeaveConfirmDialog"));
    EXPECT_TRUE(GameManager::instance->isRunning);
    Wait(1);
    EXPECT_GT(Game::Timer::instance->timeCounter, played);

    // Opened again, it starts from the first picture; the back key closes it and play goes on.
    TapObject("Canvas/GameUI/Side/HowToPlayButton");
    Wait(0.3);
    expectPage(0);
    // On the bare game screen the back key opens the pause dialog; with these pages open it closes
    // them instead.
    PressBackKey();
    Wait(0.5);
    EXPECT_FALSE(Shown(dialog));
    EXPECT_TRUE(GameManager::instance->isRunning);
    PlayLevel(levelOne);
    Wait(0.5);
    EXPECT_TRUE(Shown("Canvas/Dialogs/WinDialog"));
}

// Missions 1, 2 and 3 are dealt on grids of 7, 8 and 9 cells a side, each with its own background
// and tiles. GridPath finds the grid by its ending because its name changes with the size.
TEST_F(GameScreenTest, EachMissionIsPlayedInFrontOfItsOwnPicture) {
    OpenGame(Method::KEY_VALUE_STORE);
    EXPECT_EQ(SpriteAt("Canvas/Background"), "background-meadow");
    EXPECT_EQ(SpriteAt(GridPath() + "/GridCells/GridCell-0"), "tile-meadow-light");
    Restart();
    OpenGame(Method::KEY_VALUE_STORE, 1, 7, 2);
    EXPECT_EQ(GridPath(), "Canvas/GameUI/GridContainer/8x8-Grid");
    EXPECT_EQ(SpriteAt("Canvas/Background"), "background-ocean");
    EXPECT_EQ(SpriteAt(GridPath() + "/GridCells/GridCell-0"), "tile-ocean-light");
    EXPECT_EQ(SpriteAt(GridPath() + "/GridCells/GridCell-1"), "tile-ocean-dark");
    PlayLevel({"STAR", "FROG"});
    Wait(0.5);
    EXPECT_TRUE(Shown("Canvas/Dialogs/WinDialog"));
    Restart();
    OpenGame(Method::KEY_VALUE_STORE, 1, 7, 3);
    EXPECT_EQ(GridPath(), "Canvas/GameUI/GridContainer/9x9-Grid");
    EXPECT_EQ(SpriteAt("Canvas/Background"), "background-garden");
    EXPECT_EQ(SpriteAt(GridPath() + "/GridCells/GridCell-0"), "tile-garden-light");
    // Cell 80 is the last of the 9 x 9 grid: counted from zero, row 8 and column 8.
    EXPECT_EQ(SpriteAt(GridPath() + "/GridCells/GridCell-80"), "tile-garden-light") << "all 81 cells";
}

TEST_F(GameScreenTest, TheNextLevelButtonOpensTheNextLevelOnlyOnceUnlocked) {
    OpenGame(Method::KEY_VALUE_STORE);
    // Tapped before the win on purpose: the same level has to stay selected until level 1 is
    // completed.
    TapObject("Canvas/GameUI/Side/Buttons/NextButton");
    Step(3);
    EXPECT_EQ(MissionsManager::instance->selectedLevelID, 1) << "level 2 is still locked";
    PlayLevel(levelOne);
    Wait(0.5);
    TapObject("Canvas/Dialogs/WinDialog/NextButton");
    Wait(0.5); // the screen fades out, the next level loads and fades in
    WaitForTheFade();
    EXPECT_EQ(MissionsManager::instance->selectedLevelID, 2);
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_EQ(Label("Canvas/GameUI/TopBar/LevelTitle/Text")->text, "Level 2");
    PlayLevel({"SUN", "FISH"});
    Wait(0.5);
    EXPECT_TRUE(Shown("Canvas/Dialogs/WinDialog"));
    // Index 2 is level 3, which winning level 2 has just opened.
    EXPECT_FALSE(DataManager::instance->finalizedMissionsData[0]->levelsData[2]->isLocked);
}

TEST_F(GameScreenTest, RenewingABoosterRenewsTheOneThatWasOffered) {
    OpenGame(Method::KEY_VALUE_STORE);
    DataManager::instance->SaveTimeIncrementCount(0);
    DataManager::instance->SaveHelpCount(0);
    const std::string boosters = "Canvas/GameUI/Side/Boosters/";
    for (const char* name : {"TimeBooster", "HelpBooster"}) {
        // The zero was saved through DataManager and not by using the booster, so the booster has
        // to load its count again before it is tapped.
        Find(boosters + name)->GetComponent<Game::Booster>()->LoadValue();
        TapObject(boosters + name);
        Wait(0.3);
        ASSERT_TRUE(Shown("Canvas/Dialogs/RenewBoosterDialog")) << name;
        // The first offer is declined and the second accepted. If the offer for the time booster
        // were still remembered, the renewal below would go to the wrong one.
        if (std::string(name) == "TimeBooster") {
            TapObject("Canvas/Dialogs/RenewBoosterDialog/NoButton");
            Wait(0.5);
        }
    }
    TapObject("Canvas/Dialogs/RenewBoosterDialog/YesButton");
    EXPECT_THAT(AdPackage::AdLayer::instance->received, ::testing::Contains("ON_RENEW_BOOSTER"));
    Wait(0.5);
    EXPECT_EQ(DataManager::instance->LoadHelpCount(), 5) << "renewed, with no advertisement to watch";
    EXPECT_EQ(DataManager::instance->LoadTimeIncrementCount(), 0) << "only the booster that was offered";
    EXPECT_EQ(Label(boosters + "HelpBooster/Badge/Count")->text, "5");
    EXPECT_FALSE(Shown("Canvas/Dialogs/RenewBoosterDialog"));
    EXPECT_TRUE(GameManager::instance->isRunning);
    TapObject(boosters + "HelpBooster");
    EXPECT_EQ(DataManager::instance->LoadHelpCount(), 4) << "the renewed booster works";
}

// With no lives booster left, 再一條命 still brings a life back (the booster is
// renewed and one of it used), and the tap on it never reaches the grid below.
TEST_F(GameScreenTest, NoLivesAndNoBoosterLeftYesStillBringsALifeBackAndTouchesNoLetter) {
    OpenGame(Method::KEY_VALUE_STORE);
    // Emptying the count first is what sets this case apart: the button has to renew the booster
    // before it can use one.
    DataManager::instance->SaveLivesIncrementCount(0);
    Find("Canvas/GameUI/Side/Boosters/LivesBooster")->GetComponent<Game::Booster>()->LoadValue();
    for (GridCell* bomb : Bombs())
        Tap(ScreenOf(bomb->gameObject()));
    Wait(0.3);
    ASSERT_TRUE(Shown("Canvas/Dialogs/NoLivesDialog"));
    const int tries = GameManager::instance->currentTries;
    TapObject("Canvas/Dialogs/NoLivesDialog/YesButton");
    Wait(0.6);
    EXPECT_FALSE(Shown("Canvas/Dialogs/NoLivesDialog"));
    EXPECT_TRUE(GameManager::instance->isRunning);
    EXPECT_EQ(GameManager::instance->currentLives, 1);
    EXPECT_EQ(DataManager::instance->LoadLivesIncrementCount(), 2) << "renewed to 3, one used";
    EXPECT_EQ(GameManager::instance->currentTries, tries) << "the tap counted as a mistake on the grid";
    EXPECT_EQ(Label("Canvas/GameUI/Side/WordPanel/WordText")->text, "") << "the tap picked a letter";
}

// A booster used where it can give nothing is kept: more time before a second
// has been played, help when no letter of the word is left to show.
TEST_F(GameScreenTest, ABoosterThatCanHaveNoEffectIsNotSpent) {
    OpenGame(Method::KEY_VALUE_STORE);
    const std::string boosters = "Canvas/GameUI/Side/Boosters/";
    // The case only holds before a full second has been played, so the test stops here if opening
    // the screen took longer.
    ASSERT_LT(Game::Timer::instance->timeCounter, 1);
    TapObject(boosters + "TimeBooster");
    EXPECT_EQ(DataManager::instance->LoadTimeIncrementCount(), 3);
    EXPECT_EQ(Label(boosters + "TimeBooster/Badge/Count")->text, "3");
    // Marks the letters on the grid as used, leaving help nothing to pick. The cells are changed
    // directly because tapping them would spell words and move the level on.
    for (GameManager* game = GameManager::instance; auto& cell : game->gridCells)
        if (cell && cell->letter && !cell->isBomb) cell->currentlyUsed = true;
    TapObject(boosters + "HelpBooster");
    EXPECT_EQ(DataManager::instance->LoadHelpCount(), 5);
    EXPECT_EQ(Label(boosters + "HelpBooster/Badge/Count")->text, "5");
}

TEST_F(GameScreenTest, ThePlayConfirmationShowsTheLevelItsPicturesAndStars) {
    OpenGame(Method::KEY_VALUE_STORE);
    PlayLevel(levelOne);
    Wait(0.5);
    // Called directly, since this test stays on the game screen. The level is won first so that
    // the dialog has three stars to show.
    Game::UIEvents::instance->ShowPlayConfirmDialogForLevel(1);
    Wait(0.3);
    ASSERT_TRUE(Shown("Canvas/Dialogs/PlayConfirmDialog"));
    EXPECT_EQ(Label("Canvas/Dialogs/PlayConfirmDialog/Title")->text, "LEVEL 01");
    // One picture for each word of the level, CAT and DOG.
    EXPECT_EQ(Find("Canvas/Dialogs/PlayConfirmDialog/Targets")->children().size(), 2u);
    EXPECT_TRUE(Shown("Canvas/Dialogs/PlayConfirmDialog/Stars/StarThree/StarOn"));
    // One past the last level of the mission: the call has to report it in the log.
    Game::UIEvents::instance->ShowPlayConfirmDialogForLevel(11);
    EXPECT_TRUE(log.Contains("Level 11 is not defined in selected Mission")) << "ten levels a mission";
}

} // namespace
} // namespace Brightwell::Quorrel::Testing
