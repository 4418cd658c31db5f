// The word game around its game screen, as a child walks it: the menu scenes
// loaded from their files, every change faded by the scene loader, taps through
// the input layer, the sound heard through the listener's output.
#include "tests/wordgame/GameScreenFixture.h"

#include "wordgame/game/Levels.h"
#include "wordgame/game/Missions.h"
#include "wordgame/game/Settings.h"
#include "wordgame/utility/AudioSources.h"
#include "wordgame/utility/SceneLoader.h"

#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace Brightwell::Quorrel::Testing {
namespace {

using Game::Settings;
using Utility::AudioSources;
using Utility::SceneLoader;

class WordFlowTest : public GameScreenTest {
protected:
    WordFlowTest() {
        Game::Missions::lastSelectedGroup = 0;
        Settings::vibrationEnabled = true;
    }

    void Open(const std::string& scene) {
        engine = std::make_unique<Okavel::Engine>();
        engine->SetContentRoot(WordgameContent());
        Utility::CommonUtil::SeedRandom(7);
        ASSERT_TRUE(engine->LoadSceneNow(scene)) << log.All();
        Step();
        SettleFade();
    }

    // The cover's opacity frame by frame until the next scene is in and uncovered.
    std::vector<float> Transition(const std::string& expected) {
        std::vector<float> alphas;
        for (int i = 0; i < 300; ++i) {
            Step();
            auto* loader = SceneLoader::instance;
            alphas.push_back(loader && loader->canvasGroup ? loader->canvasGroup->alpha : -1);
            if (engine->ActiveScene().name == expected && loader && !loader->gameObject()->activeSelf())
                break;
        }
        EXPECT_EQ(engine->ActiveScene().name, expected) << log.All();
        return alphas;
    }

    // A fade that rose to full cover in steps and fell back to nothing.
    static void ExpectFaded(const std::vector<float>& alphas) {
        ASSERT_FALSE(alphas.empty());
        const auto top = std::max_element(alphas.begin(), alphas.end());
        EXPECT_FLOAT_EQ(*top, 1.0f);
        const bool rose = std::any_of(alphas.begin(), top, [](float a) { return a > 0.05f && a < 0.95f; });
        const bool fell = std::any_of(top, alphas.end(), [](float a) { return a > 0.05f && a < 0.95f; });
        EXPECT_TRUE(rose) << "the cover jumped up";
        EXPECT_TRUE(fell) << "the cover jumped away";
        EXPECT_FLOAT_EQ(alphas.back(), 0.0f);
    }

    void SettleFade() { Wait(0.6); }

    void TapAndArrive(const std::string& path, const std::string& scene) {
        TapObject(path);
        ExpectFaded(Transition(scene));
        Step();
    }

    Okavel::Image* ImageAt(const std::string& path) {
        Okavel::GameObject* o = Find(path);
        return o ? o->GetComponent<Okavel::Image>() : nullptr;
    }
    std::string SpriteAt(const std::string& path) {
        Okavel::Image* image = ImageAt(path);
        return image && image->sprite ? image->sprite->name : "";
    }

    int RootsNamed(const std::string& name) {
        int n = 0;
        for (Okavel::GameObject* root : engine->RootObjects())
            if (root->name == name && !root->IsDestroying()) ++n;
        return n;
    }
};

constexpr const char* slot1 = "Canvas/LevelsUI/Slots/Level-1";
constexpr const char* slot2 = "Canvas/LevelsUI/Slots/Level-2";

TEST_F(WordFlowTest, AChildPlaysALevelAndComesBackToItsStars) {
    Open("Main");
    ASSERT_NE(SceneLoader::instance, nullptr);
    TapAndArrive("Canvas/PlayButton", "Missions");
    EXPECT_EQ(Label("Canvas/Groups/Group-1/Mission-1/Score/Text")->text, "0/30");
    EXPECT_FALSE(Shown("Canvas/Groups/Group-1/Mission-1/Lock"));
    TapAndArrive("Canvas/Groups/Group-1/Mission-1/PlayButton", "Levels");
    EXPECT_EQ(MissionsManager::instance->selectedMissionID, 1);
    EXPECT_EQ(Label("Canvas/LevelsUI/Pages/PageText")->text, "1/1");
    EXPECT_FALSE(Find(std::string(slot2) + "/Button")->GetComponent<Okavel::Button>()->interactable);

    TapObject(std::string(slot1) + "/Button");
    Wait(0.4);
    ASSERT_TRUE(Shown("Canvas/Dialogs/PlayConfirmDialog"));
    TapAndArrive("Canvas/Dialogs/PlayConfirmDialog/PlayButton", "Game");
    ASSERT_NE(GameManager::instance, nullptr);
    ASSERT_TRUE(GameManager::instance->isRunning) << log.All();
    PlayLevel({"CAT", "DOG"});
    Wait(0.5);
    ASSERT_TRUE(Shown("Canvas/Dialogs/WinDialog"));
    const int stars = StarsShownOnWinDialog();
    EXPECT_GT(stars, 0);

    // The next level opens; from its pause dialog the child goes back to the levels.
    TapObject("Canvas/Dialogs/WinDialog/NextButton");
    Transition("Game");
    Wait(0.5);
    ASSERT_TRUE(GameManager::instance && GameManager::instance->isRunning) << log.All();
    TapObject("Canvas/GameUI/Side/Buttons/PauseButton");
    Wait(0.4);
    TapAndArrive("Canvas/Dialogs/LeaveConfirmDialog/LevelsButton", "Levels");

    const char* names[] = {"/Stars/StarOne", "/Stars/StarTwo", "/Stars/StarThree"};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(SpriteAt(std::string(slot1) + names[k]), k < stars ? "star-on" : "star-off") << k;
    EXPECT_TRUE(Find(std::string(slot2) + "/Button")->GetComponent<Okavel::Button>()->interactable);
    EXPECT_EQ(SpriteAt(std::string(slot2) + "/Button"), "level-unlocked");
    EXPECT_EQ(Label("Canvas/LevelsUI/ScorePanel/Score")->text, std::to_string(stars));
}

TEST_F(WordFlowTest, TheProcessWideObjectsExistOnceWhateverTheOrderOfScenes) {
    const std::vector<std::vector<std::string>> orders{
        {"Main", "Main", "Settings"},
        {"Levels", "Missions", "Missions", "Main"},
        {"About", "HowToPlay", "Game", "Levels", "Settings"},
        {"Game", "Levels", "Game"}, // the game screen opened first fades as well
    };
    for (const auto& order : orders) {
        Open(order.front());
        for (size_t i = 1; i < order.size(); ++i) {
            SceneLoader::Load(order[i]);
            Transition(order[i]);
            Step();
        }
        for (const char* name : {"DataManager", "AudioSources", "SceneLoader", "MissionsManager", "AdLayer"})
            EXPECT_EQ(RootsNamed(name), 1) << name << " after " << order.back();
        EXPECT_NE(DataManager::instance, nullptr);
        EXPECT_NE(AudioSources::instance, nullptr);
        EXPECT_NE(SceneLoader::instance, nullptr);
        EXPECT_NE(MissionsManager::instance, nullptr);
        engine.reset();
    }
}

TEST_F(WordFlowTest, AnEmptySceneNameOnlyWakesTheLoader) {
    Open("Main");
    SceneLoader* loader = SceneLoader::instance;
    ASSERT_FALSE(loader->gameObject()->activeSelf());
    SceneLoader::Load("");
    Wait(0.5);
    EXPECT_TRUE(loader->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(loader->canvasGroup->alpha, 0.0f);
    EXPECT_EQ(engine->ActiveScene().name, "Main");
}

TEST_F(WordFlowTest, MusicAndClicksAreHeardUntilMutedAndTheSettingsOutliveTheProgram) {
    Open("Main");
    Wait(1.0);
    EXPECT_GT(SoundLevel(), 0.005f) << "the background music plays";

    TapAndArrive("Canvas/Menu/SettingsButton", "Settings");
    auto* settings = Find("Canvas/Panel")->GetComponent<Settings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->musicSlider->value(), 0.0f) << "opening the screen mutes the music";
    EXPECT_TRUE(AudioSources::instance->MusicAudioSource()->mute);
    EXPECT_TRUE(DataManager::instance->LoadMusicMuteValue()) << "and stores that";
    settings->musicSlider->SetValue(1.0f);
    EXPECT_FALSE(AudioSources::instance->MusicAudioSource()->mute) << "the slider turns it back on";

    settings->musicSlider->SetValue(0.99f);
    EXPECT_TRUE(AudioSources::instance->MusicAudioSource()->mute) << "anything short of 1 mutes";
    EXPECT_FLOAT_EQ(settings->musicSlider->value(), 0.0f);
    Wait(1.0);
    EXPECT_EQ(SoundLevel(), 0.0f) << "music muted, nothing tapped";

    TapObject("Canvas/Panel/VibrationButton");
    Step(2);
    EXPECT_GT(SoundLevel(), 0.005f) << "the click is heard";
    EXPECT_FALSE(Settings::vibrationEnabled);
    EXPECT_EQ(Label("Canvas/Panel/VibrationButton/TitleText")->text, "VIBRATION OFF");

    settings->sfxSlider->SetValue(0);
    Wait(1.0);
    TapObject("Canvas/Panel/VibrationButton");
    Step(2);
    EXPECT_EQ(SoundLevel(), 0.0f) << "effects muted";
    EXPECT_TRUE(Settings::vibrationEnabled);
    EXPECT_EQ(Device().VibrationCount(), 1);
    TapObject("Canvas/Panel/VibrationButton");
    Step(2);

    // A second program reads them back from the store.
    Restart();
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Settings::vibrationEnabled = true;
        Open("Settings");
        auto* again = Find("Canvas/Panel")->GetComponent<Settings>();
        const bool ok = again && again->musicSlider->value() == 0.0f && again->sfxSlider->value() == 0.0f &&
                        AudioSources::instance->MusicAudioSource()->mute &&
                        AudioSources::instance->SFXAudioSource()->mute && !Settings::vibrationEnabled &&
                        Label("Canvas/Panel/VibrationButton/TitleText")->text == "VIBRATION OFF";
        engine.reset();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second program did not find the settings";
}

} // namespace
} // namespace Brightwell::Quorrel::Testing
