// The sound card path, on SDL's dummy driver: its thread pulls the mixer in
// real time, so these tests wait on the device (never on the engine's clock).
#include "AudioTestSupport.h"

#include "platform/audio/Microphone.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/audio/SdlMicrophone.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/MissingTool.h"

namespace Okavel::Testing {
namespace {

struct DesktopAudioTest : ::testing::Test {
    MemoryLogSink log;
    DesktopAudioTest() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~DesktopAudioTest() override {
        Microphone::SetBackend(nullptr);
        AudioSystem::Instance().ConfigureHeadless(48000, 2);
    }
    // Waits up to two seconds of real time for the device to get somewhere.
    static bool WaitFor(const std::function<bool()>& condition) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

TEST_F(DesktopAudioTest, TheDeviceThreadPullsTheMixerWhileTheMainThreadChangesVoices) {
    auto output = SdlAudioOutput::Open();
    if (!output) OKAVEL_SKIP_OR_FAIL_MISSING("an SDL audio driver: " << log.All());
    auto& system = AudioSystem::Instance();
    EXPECT_TRUE(system.HasDevice());
    EXPECT_EQ(system.outputSampleRate(), output->sampleRate());
    auto clip = ConstantClip("hum", 1.0f, 0.25f, 44100);
    auto voice = system.StartVoice(clip, 0, true, 1.0f);
    ASSERT_NE(voice, AudioSystem::noVoice);
    // Main-thread changes race the callback on purpose; the sanitizers watch.
    for (int i = 0; i < 50; ++i) {
        system.SetVoiceGain(voice, i % 2 ? 0.5f : 1.0f);
        auto extra = system.StartVoice(clip, 0, false, 0.1f);
        system.StopVoice(extra);
        system.Tick(0.0);
    }
    EXPECT_TRUE(WaitFor([&] { return system.GetVoiceState(voice).position > 2000; }));
    EXPECT_TRUE(WaitFor([&] { return system.dspTime() > 0.05; }));
    system.StopVoice(voice);
    output.reset();
    EXPECT_FALSE(system.HasDevice());
}

TEST_F(DesktopAudioTest, CaptureDevicesFillTheRecordingClip) {
    auto mic = SdlMicrophone::Install();
    auto names = Microphone::devices();
    if (names.empty()) {
        EXPECT_EQ(Microphone::Start("", true, 1, 16000), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "no microphone is connected"));
        return;
    }
    auto clip = Microphone::Start("", true, 1, 16000);
    ASSERT_TRUE(clip) << log.All();
    EXPECT_TRUE(WaitFor([&] {
        AudioSystem::Instance().Tick(0.0);
        return Microphone::GetPosition("") > 0;
    }));
    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
}

} // namespace
} // namespace Okavel::Testing
