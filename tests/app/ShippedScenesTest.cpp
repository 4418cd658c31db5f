// Every scene the app ships loads clean: no error and no warning, which covers
// the wiring check (each button's and state machine's call resolves) as well as
// the loader's own checks of fields, references and templates.
#include "ShellFixture.h"

#include "app/home/AppFolders.h"
#include "app/shell/ShellSettings.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Resources.h"
#include "platform/ui/Screen.h"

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

} // namespace
