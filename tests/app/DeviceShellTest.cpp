// The shell's small device components: diagnostic line, keep-awake, scene jumps,
// launches through the platform, and the Windows keyboards on this machine.
#include "ShellFixture.h"

#include "app/shell/GotoScene.h"
#include "app/shell/Open_url.h"
#include "app/shell/ProcessStar.h"
#include "app/shell/SleepNever.h"
#include "app/shell/keyboard.h"
#include "app/shell/showkeyboard.h"
#include "app/shell/test.h"

#include "platform/core/Errors.h"

#include <fstream>

namespace ShellTesting {
namespace {

using DeviceShell = ShellFixture;

TEST_F(DeviceShell, TheDiagnosticLineShowsTheDeviceAndTheAccount) {
    Okavel::MemoryLogSink log;
    auto* script = Place<test>("Diagnostics");
    script->ownaccount = "learner";
    engine->Step(1.0 / 60);
    auto id = device->UniqueIdentifier();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(LogString(), "ID:" + id + "帳號:learner");
    EXPECT_TRUE(log.Contains(id));
}

TEST_F(DeviceShell, KeepAwakeTurnsTheSleepTimeoutOff) {
    ASSERT_EQ(device->GetSleepTimeout(), Okavel::SleepTimeout::SystemSetting);
    Place<SleepNever>("Screen");
    EXPECT_EQ(device->GetSleepTimeout(), Okavel::SleepTimeout::NeverSleep);
}

TEST_F(DeviceShell, GotoSceneLoadsTheSceneNamedByTheValue) {
    auto content = folder / "content";
    std::filesystem::create_directories(content / "scenes");
    for (const char* name : {"Start", "Explain", "menu", "result"})
        std::ofstream(content / "scenes" / (std::string(name) + ".json")) << R"({"objects": []})";
    engine->SetContentRoot(content);
    struct Case {
        EnumList::scene value;
        const char* name;
    } cases[] = {{EnumList::scene::menu, "menu"},
                 {EnumList::scene::result, "result"},
                 {EnumList::scene::Explain, "Explain"},
                 {EnumList::scene::Start, "Start"}};
    for (const auto& c : cases) {
        auto* button = engine->CreateObject("Button")->AddComponent<GotoScene>();
        button->Start = c.value;
        button->onClick();
        engine->Step(1.0 / 60);
        EXPECT_EQ(engine->ActiveScene().name, c.name);
    }
}

TEST_F(DeviceShell, WebSiteAndCompanionAppOpenThroughThePlatform) {
    ShellSettings settings;
    settings.webSite = "https://www.example.cn/okavel";
    ShellSettings::SetCurrent(settings);
    Place<Open_url>("Site")->Enter();
    Place<ProcessStar>("Companion")->ProcessStart();
    EXPECT_EQ(device->OpenedUrls(),
              (std::vector<std::string>{"https://www.example.cn/okavel", "Tessaly://"}));

    // No browser, no companion app: nothing the learner sees, a line in the log.
    Okavel::MemoryLogSink log;
    device->SetLaunchesSucceed(false);
    Place<ProcessStar>("Companion")->ProcessStart();
    EXPECT_TRUE(log.Contains("companion app could not be opened"));
}

TEST_F(DeviceShell, WindowsKeyboardsLogTheirFailureHereAndChangeNothing) {
    Okavel::MemoryLogSink log;
    auto* osk = Place<keyboard>("Keyboard");
    auto* touch = Place<showkeyboard>("TouchKeyboard");
    osk->Show();
    osk->ShowShow();
    touch->ShowTouchKeyboard();
    touch->HideTouchKeyboard();
#ifndef _WIN32
    EXPECT_TRUE(device->StartedProcesses().empty());
    EXPECT_TRUE(device->OpenedUrls().empty());
    EXPECT_EQ(log.Entries().size(), 4u) << log.All();
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.level, Okavel::LogLevel::Warning) << entry.text;
    EXPECT_TRUE(log.Contains("osk.exe"));
    EXPECT_TRUE(log.Contains("tabtip.exe"));
#endif
}

TEST_F(DeviceShell, ExternalCallStartsTheProgramDirectlyWithItsArguments) {
    showkeyboard::ExternalCall("/usr/bin/true", "--one  two;three", true);
    auto started = device->StartedProcesses();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, "/usr/bin/true");
    EXPECT_EQ(started[0].arguments, (std::vector<std::string>{"--one", "two;three"}));
    device->SetLaunchesSucceed(false);
    EXPECT_THROW(showkeyboard::ExternalCall("/usr/bin/true", "", false), Okavel::InvalidOperationException);
}

} // namespace
} // namespace ShellTesting
