#pragma once
// The shipped game screen, loaded as the app loads it, on a headless engine with
// a real key-value store and progress folder. Helpers act as a child does: they
// find what the screen shows (letter tiles, buttons, dialogs) through its
// objects and touch it through the input layer at its place on the screen.
#include "wordgame/game/GameManager.h"
#include "wordgame/game/GridCell.h"
#include "wordgame/game/MissionsManager.h"
#include "wordgame/utility/CommonUtil.h"
#include "wordgame/utility/DataManager.h"
#include "wordgame/utility/SceneLoader.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Resources.h"
#include "platform/services/Device.h"
#include "platform/services/HeadlessDevice.h"
#include "platform/services/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace Brightwell::Quorrel::Testing {

using Game::GameManager;
using Game::GridCell;
using Game::MissionsManager;
using Utility::DataManager;
using Utility::LevelData;
using Utility::MissionData;
using Utility::MissionDataList;

inline std::filesystem::path WordgameContent() {
    const char* source = std::getenv("OKAVEL_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content" / "wordgame";
}

class GameScreenTest : public ::testing::Test {
protected:
    static constexpr double frame = 1.0 / 60;

    GameScreenTest() {
        Okavel::Device::SetCurrent(std::make_unique<Okavel::HeadlessDevice>(folder.Path()));
        OpenStore();
        Okavel::Screen::SetSize(1280, 720);
        Okavel::Resources::SetRoot(WordgameContent());
    }
    ~GameScreenTest() override {
        engine.reset();
        // Before the folder goes: the store's file lives in it.
        Okavel::ProcessState::Reset();
    }

    void OpenStore() {
        Okavel::KeyValueStore::SetDefault(
            std::make_unique<Okavel::KeyValueStore>(folder.Path() / "prefs.sqlite"));
    }

    // A scene call that cannot reach its operation is a wiring fault of the
    // shipped scene, whichever test happens to press that button.
    void TearDown() override { EXPECT_FALSE(log.Contains("cannot call")) << log.All(); }

    // Opens the game screen on a level, with progress kept by the given method
    // and the grid dealt from the given seed.
    void OpenGame(DataManager::SerilizationMethod method, int level = 1, unsigned seed = 7, int mission = 1) {
        engine = std::make_unique<Okavel::Engine>();
        engine->SetContentRoot(WordgameContent());
        // The process-wide objects come first, as the start-up scene makes them.
        auto* data = Okavel::GameObject::Create("DataManager")->AddComponent<DataManager>();
        data->serilizationMethod = method;
        Utility::CommonUtil::SeedRandom(seed);
        ASSERT_TRUE(engine->LoadSceneNow("Game"));
        MissionsManager::instance->selectedMissionID = mission;
        MissionsManager::instance->selectedLevelID = level;
        Step();
        // The screen takes taps once its fade-in is over, as a child meets it.
        WaitForTheFade();
        ASSERT_NE(GameManager::instance, nullptr);
        ASSERT_TRUE(GameManager::instance->isRunning) << log.All();
    }

    // Ends the run as the app does at exit, keeping the folder and the store.
    void Restart() {
        engine.reset();
        OpenStore();
    }

    void Step(int frames = 1) { engine->StepFrames(frames, frame); }
    void WaitForTheFade() {
        using Utility::SceneLoader;
        for (int i = 0; i < 120 && SceneLoader::instance && SceneLoader::instance->gameObject()->activeSelf(); ++i)
            Step();
    }
    void Wait(double seconds) { engine->StepFrames(static_cast<int>(seconds / frame + 0.5), frame); }

    // Shown or not: walks the path from a root of the scene.
    Okavel::GameObject* Find(const std::string& path) {
        const auto slash = path.find('/');
        for (Okavel::GameObject* root : engine->RootObjects()) {
            if (root->name != path.substr(0, slash) || root->IsDestroying()) continue;
            if (slash == std::string::npos) return root;
            if (Okavel::Transform* t = root->transform()->Find(path.substr(slash + 1)))
                return t->gameObject();
        }
        return nullptr;
    }
    Okavel::Text* Label(const std::string& path) {
        Okavel::GameObject* o = Find(path);
        return o ? o->GetComponent<Okavel::Text>() : nullptr;
    }
    bool Shown(const std::string& path) {
        Okavel::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }

    std::string SpriteAt(const std::string& path) {
        Okavel::GameObject* o = Find(path);
        auto* image = o ? o->GetComponent<Okavel::Image>() : nullptr;
        return image && image->sprite ? image->sprite->name : "";
    }
    bool Interactable(const std::string& path) {
        Okavel::GameObject* o = Find(path);
        auto* button = o ? o->GetComponent<Okavel::Button>() : nullptr;
        return button && button->interactable;
    }
    void PressBackKey() {
        Okavel::Input::PressKey(Okavel::KeyCode::Escape);
        Step();
        Okavel::Input::ReleaseKey(Okavel::KeyCode::Escape);
        Step();
    }

    Okavel::Vector2 ScreenOf(const Okavel::GameObject* o) {
        return Okavel::Camera::main()->WorldToScreenPoint(o->transform()->position()).xy();
    }
    void Tap(Okavel::Vector2 at) {
        Okavel::Input::MovePointer(at);
        Okavel::Input::PressPointer(at);
        Step();
        Okavel::Input::ReleasePointer(at);
        Step();
    }
    void TapObject(const std::string& path) {
        Okavel::GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path << " is not on screen";
        Tap(ScreenOf(o));
    }

    // The grid is named after its size when the level is set up ("8x8-Grid").
    std::string GridPath() {
        const std::string container = "Canvas/GameUI/GridContainer";
        if (Okavel::GameObject* o = Find(container))
            for (Okavel::GameObject* child : o->children())
                if (child->name.ends_with("-Grid")) return container + "/" + child->name;
        return container;
    }

    // The letter tiles on the grid showing a letter, as the child sees them.
    std::vector<Okavel::GameObject*> Tiles(char letter) {
        std::vector<Okavel::GameObject*> out;
        Okavel::GameObject* layer = Find(GridPath() + "/GridContents");
        if (!layer) return out;
        for (Okavel::GameObject* tile : layer->children()) {
            if (!tile->activeSelf() || tile->IsDestroying()) continue;
            Okavel::Transform* value = tile->transform()->Find("Value");
            auto* text = value ? value->gameObject()->GetComponent<Okavel::Text>() : nullptr;
            if (text && text->text == std::string(1, letter)) out.push_back(tile);
        }
        return out;
    }

    // Taps the letters of a word in order, each on a tile not tapped yet for it.
    void SpellWord(const std::string& word) {
        std::set<Okavel::GameObject*> used;
        for (char letter : word) {
            Okavel::GameObject* pick = nullptr;
            for (Okavel::GameObject* tile : Tiles(letter))
                if (!used.count(tile)) {
                    pick = tile;
                    break;
                }
            ASSERT_NE(pick, nullptr) << "no free tile shows " << letter;
            used.insert(pick);
            Tap(ScreenOf(pick));
        }
    }

    // The word dialog's continue control, once the dialog has opened.
    void ContinueAfterWord() {
        ASSERT_TRUE(Shown("Canvas/Dialogs/WordDialog")) << log.All();
        Wait(0.3);
        TapObject("Canvas/Dialogs/WordDialog/ContinueButton");
    }

    void PlayLevel(const std::vector<std::string>& words) {
        for (const auto& word : words) {
            SpellWord(word);
            ContinueAfterWord();
        }
        Step(2);
    }

    std::vector<GridCell*> Cells() {
        std::vector<GridCell*> out;
        for (auto& cell : GameManager::instance->gridCells)
            out.push_back(cell.Get());
        return out;
    }
    std::vector<GridCell*> Bombs() {
        std::vector<GridCell*> out;
        for (GridCell* cell : Cells())
            if (cell->isBomb && cell->GetComponent<Okavel::Collider2D>()->enabled()) out.push_back(cell);
        return out;
    }

    int StarsShownOnWinDialog() {
        int n = 0;
        for (const char* star : {"One", "Two", "Three"})
            n += Shown(std::string("Canvas/Dialogs/WinDialog/Stars/") + star + "/StarOn") ? 1 : 0;
        return n;
    }

    float SoundLevel() {
        std::vector<float> samples(24000);
        Okavel::AudioSystem::Instance().GetOutputData(samples.data(), static_cast<int>(samples.size()), 0);
        float peak = 0;
        for (float s : samples)
            peak = std::max(peak, std::abs(s));
        return peak;
    }

    Okavel::HeadlessDevice& Device() {
        return static_cast<Okavel::HeadlessDevice&>(Okavel::Device::Current());
    }

    // First, so that it resets before anything here is built.
    Okavel::ProcessState::Scope processState;
    Okavel::Testing::TemporaryFolder folder;
    Okavel::MemoryLogSink log;
    std::unique_ptr<Okavel::Engine> engine;
};

} // namespace Brightwell::Quorrel::Testing
