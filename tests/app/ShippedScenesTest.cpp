// Every scene the app ships loads clean: no error and no warning, which covers
// the wiring check (each button's and state machine's call resolves) as well as
// the loader's own checks of fields, references and templates.
#include "ShellFixture.h"

#include "app/home/AppFolders.h"
#include "app/shell/ShellSettings.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Resources.h"
#include "platform/core/StateMachine.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SystemCursor.h"

#include <fstream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ShellTesting::ShellFixture;

fs::path SourceContent() {
    const char* source = std::getenv("OKAVEL_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content";
}

// Each area's scenes, by name, in a fixed order.
std::vector<std::string> ShippedSceneNames() {
    std::vector<std::string> names;
    for (const auto& area : AppFolders::Areas(SourceContent()))
        for (const auto& entry : fs::directory_iterator(area / "scenes"))
            if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedScenes : public ShellFixture {
protected:
    ShippedScenes() {
        auto headless = std::make_unique<Okavel::HeadlessDevice>(folder / "persistent", SourceContent() / "app");
        device = headless.get();
        Okavel::Device::SetCurrent(std::move(headless));
        ReopenStore();
        ShellSettings::SetCurrent(ShellSettings::Read(SourceContent() / "okavel.json"));
        Okavel::AudioSystem::Instance().ConfigureHeadless(48000, 2);
        Okavel::Screen::SetSize(1280, 800);
    }

    // A new engine on the app's content, as the program makes it.
    std::unique_ptr<Okavel::Engine> NewEngine() {
        auto made = std::make_unique<Okavel::Engine>();
        made->SetContentRoot(SourceContent() / "app");
        made->SetSceneAreas(AppFolders::Areas(SourceContent()));
        Okavel::Resources::SetRoot(SourceContent() / "app");
        Okavel::Resources::SetSharedRoot(SourceContent() / "app");
        return made;
    }

    static std::string Problems(const Okavel::MemoryLogSink& log) {
        std::string out;
        for (const auto& e : log.Entries())
            if (e.level != Okavel::LogLevel::Info) out += e.text + "\n";
        return out;
    }
};

TEST_F(ShippedScenes, EachLoadsWithoutAnErrorOrAWarning) {
    auto scenes = ShippedSceneNames();
    ASSERT_GE(scenes.size(), 20u) << "the shipped scenes were not found";
    for (const auto& scene : scenes) {
        engine.reset();
        Okavel::MemoryLogSink log;
        engine = NewEngine();
        ASSERT_TRUE(engine->LoadSceneNow(scene)) << scene;
        EXPECT_EQ(Problems(log), "") << scene;
    }
}

// The app opens screen after screen in one engine: whatever a screen changes
// for itself ends with it. Between two screens the test opens an empty one and
// looks for what the last left behind: the system pointer hidden, sound still
// playing, routines still running, objects still alive.
TEST_F(ShippedScenes, EachInTurnInOneEngineLeavesNothingBehind) {
    auto blank = folder / "blank";
    fs::create_directories(blank / "scenes");
    std::ofstream(blank / "scenes" / "Blank.json") << R"({"objects":[]})";
    engine = NewEngine();
    auto areas = engine->SceneAreas();
    areas.push_back(blank);
    engine->SetSceneAreas(areas);
    auto open = [&](const std::string& scene) {
        engine->LoadSceneNow(scene);
        engine->StepFrames(90, 1.0 / 60);
        engine->LoadSceneNow("Blank");
        engine->StepFrames(3, 1.0 / 60);
    };
    // The word game keeps its data, music and scene fader for the whole game;
    // its screens come last, and only the pointer is checked after them.
    std::vector<std::string> game, others;
    for (const auto& scene : ShippedSceneNames())
        (fs::exists(SourceContent() / "wordgame" / "scenes" / (scene + ".json")) ? game : others).push_back(scene);
    ASSERT_FALSE(game.empty());
    for (const auto& scene : others) {
        open(scene);
        EXPECT_TRUE(Okavel::SystemCursor::visible()) << "the pointer stays hidden after " << scene;
        EXPECT_EQ(engine->RunningRoutineCount(), 0u) << "routines of " << scene << " still run";
        std::string left;
        // The home button and the sign-out retrier are the app's own, made
        // once by the start screen for every screen after it.
        for (auto* root : engine->RootObjects())
            if (root->name != "HomeCorner" && root->name != "SignOutRetry") left += root->name + " ";
        EXPECT_EQ(left, "") << "objects of " << scene << " outlive it";
        EXPECT_EQ(Okavel::AudioSystem::Instance().ActiveVoiceCount(), 0) << "sound of " << scene << " still plays";
    }
    for (const auto& scene : game) {
        engine->LoadSceneNow(scene);
        engine->StepFrames(90, 1.0 / 60);
        EXPECT_FALSE(Okavel::SystemCursor::visible()) << scene << " draws its own pointer over the system's";
        engine->LoadSceneNow("Home");
        engine->StepFrames(3, 1.0 / 60);
        EXPECT_TRUE(Okavel::SystemCursor::visible()) << "the pointer stays hidden on the home screen after " << scene;
    }
}

} // namespace
