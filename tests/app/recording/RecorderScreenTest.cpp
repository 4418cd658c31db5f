// The recorder screen as a child uses it: tap 錄影, talk, tap 停止, tap 播放.
#include "RecordingFixture.h"

#include "app/recording/RecorderScreen.h"

#include "platform/ui/Input.h"
#include "platform/ui/Text.h"

using namespace RecordingTesting;

namespace {

fs::path ScreenContent() {
    const char* source = std::getenv("OKAVEL_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content" / "recorder";
}

// Layout at 1920 x 1080 is one unit a pixel; y counts from the bottom.
void Tap(Okavel::Engine& engine, Okavel::Vector2 at) {
    Okavel::Input::PressPointer(at);
    engine.Step(1.0 / 30);
    Okavel::Input::ReleasePointer(at);
    engine.Step(1.0 / 30);
}

} // namespace

TEST_F(RecordingFixture, TheRecorderScreenRecordsTheVoiceShowsTheSecondsAndPlaysItBack) {
    Okavel::Resources::SetRoot(ScreenContent());
    engine.SetContentRoot(ScreenContent());
    ASSERT_TRUE(engine.LoadSceneNow("Recorder"));
    ball = nullptr; // the stage scene is gone
    Okavel::Input::Reset();
    engine.Step(1.0 / 30);
    screen.RenderFrame(); // the screen takes the picture's size
    auto* label = engine.Find("Canvas/Record/Label")->GetComponent<Okavel::Text>();
    EXPECT_EQ(label->text, "錄影");
    const Okavel::Vector2 record{960 - 380, 540 - 420}, play{960, 540 - 420};

    Tap(engine, record);
    auto* cam = engine.Find("Recorder")->GetComponent<ReplayCam>();
    ASSERT_TRUE(cam->IsRecording()) << log.All();
    for (int i = 0; i < 60; ++i) {
        engine.Step(1.0 / 30);
        screen.RenderFrame();
    }
    EXPECT_EQ(label->text, "停止 2 / 30 秒");
    auto running = cam->recorder;
    Tap(engine, record);
    running->WaitUntilWritten();
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);
    EXPECT_EQ(label->text, "錄影");
    EXPECT_EQ(SharePath(), Result().string()) << log.All();
    EXPECT_NEAR(ProbeFile(Result()).duration, 2.0, 0.25);

    screen.RenderFrame();
    Tap(engine, play);
    auto* player = engine.Find("Canvas/Screen/Playback")->GetComponent<Okavel::VideoPlayer>();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(engine.Find("Canvas/Status")->GetComponent<Okavel::Text>()->text, "播放中");
    Okavel::Input::Reset();
}
