#include "AudioTestSupport.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessMicrophone.h"
#include "platform/audio/Microphone.h"
#include "platform/audio/WavFile.h"
#include "platform/core/GameObject.h"

#include <gmock/gmock.h>

namespace Okavel::Testing {
namespace {

struct MicrophoneTest : AudioTest {
    std::shared_ptr<HeadlessMicrophone> mic = HeadlessMicrophone::Install();
    ~MicrophoneTest() override { Microphone::SetBackend(nullptr); }
};

// A signal that tells the time it was captured at.
float Clock(double seconds) {
    return static_cast<float>(seconds / 100.0);
}

TEST_F(MicrophoneTest, LoopingRingWrapsAndHoldsTheLatestSeconds) {
    mic->SetSource(Clock);
    auto clip = Microphone::Start("", true, 2, 16000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 32000);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 16000);
    EXPECT_TRUE(Microphone::IsRecording(""));
    EXPECT_TRUE(Microphone::IsRecording(HeadlessMicrophone::defaultDevice));
    engine.StepFrames(300, 1.0 / 60);
    EXPECT_EQ(Microphone::GetPosition(""), 16000);
    // The newest sample sits just before the position, the oldest at it.
    std::vector<float> newestAndOldest(2);
    ASSERT_TRUE(clip->GetData(newestAndOldest, 15999));
    EXPECT_FLOAT_EQ(newestAndOldest[0], Clock(79999 / 16000.0));
    EXPECT_FLOAT_EQ(newestAndOldest[1], Clock(48000 / 16000.0));
    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(clip->Samples()[15999], Clock(79999 / 16000.0));

    // One long frame lands in the same place as many short ones; a very long one too.
    for (double seconds : {5.0, 65.0}) {
        auto again = Microphone::Start("", true, 2, 16000);
        engine.Step(seconds);
        EXPECT_EQ(Microphone::GetPosition(""), 16000) << seconds;
        EXPECT_FLOAT_EQ(again->Samples()[15999], Clock(seconds - 1 / 16000.0)) << seconds;
    }
}

TEST_F(MicrophoneTest, ARecordingWithoutLoopEndsWhenItsClipIsFull) {
    mic->SetSource(Clock);
    auto clip = Microphone::Start("", false, 1, 8000);
    ASSERT_TRUE(clip);
    engine.StepFrames(30, 1.0 / 60);
    EXPECT_EQ(Microphone::GetPosition(""), 4000);
    engine.StepFrames(60, 1.0 / 60);
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_FLOAT_EQ(clip->Samples().back(), Clock(7999 / 8000.0));
}

TEST_F(MicrophoneTest, WithoutAMicrophoneStartGivesNothingAndSaysWhy) {
    mic->SetDevices({});
    EXPECT_TRUE(Microphone::devices().empty());
    EXPECT_EQ(Microphone::Start("", true, 20, 44100), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no microphone is connected"));
    EXPECT_FALSE(Microphone::IsRecording(""));
    int minFreq = -1, maxFreq = -1;
    Microphone::GetDeviceCaps("", minFreq, maxFreq);
    EXPECT_EQ(minFreq, 0);
    EXPECT_EQ(maxFreq, 0);
}

TEST_F(MicrophoneTest, BadRequestsAreRefusedAndLogged) {
    struct Case {
        std::string device;
        int length, frequency;
        bool busy;
        const char* message;
    } cases[] = {{"Kitchen", 2, 16000, false, "no microphone named 'Kitchen'"},
                 {"", 0, 16000, false, "length of 0 seconds"},
                 {"", 3601, 16000, false, "length of 3601 seconds"},
                 {"", 2, 0, false, "frequency 0 Hz"},
                 {"", 2, 16000, true, "cannot be opened"}};
    for (auto& c : cases) {
        mic->SetBusy(c.busy);
        EXPECT_EQ(Microphone::Start(c.device, true, c.length, c.frequency), nullptr) << c.message;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << log.All();
    }
}

TEST_F(MicrophoneTest, DevicesAndCapsAreWhatTheDeviceReports) {
    mic->SetDevices({"Front", "Back"});
    mic->SetDeviceCaps(8000, 48000);
    EXPECT_THAT(Microphone::devices(), ::testing::ElementsAre("Front", "Back"));
    int minFreq = 0, maxFreq = 0;
    Microphone::GetDeviceCaps("Back", minFreq, maxFreq);
    EXPECT_EQ(minFreq, 8000);
    EXPECT_EQ(maxFreq, 48000);
    ASSERT_TRUE(Microphone::Start("Back", true, 1, 8000));
    EXPECT_TRUE(Microphone::IsRecording("Back"));
    EXPECT_FALSE(Microphone::IsRecording("Front"));
    // The default device is the first one.
    EXPECT_FALSE(Microphone::IsRecording(""));
}

TEST_F(MicrophoneTest, CapturesAWavFileAtTheRateAsked) {
    auto speech = AudioClip::Create("speech", 16000, 2, 16000);
    std::vector<float> data(32000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<float>(i / 2) / 32000.0f;
    speech->SetData(data, 0);
    auto wav = content.root / "speech.wav";
    ASSERT_TRUE(WavFile::Write(wav, *speech, WavSampleFormat::Float32));
    ASSERT_TRUE(mic->SetSourceFile(wav));
    auto clip = Microphone::Start("", true, 2, 8000);
    engine.StepFrames(90, 1.0 / 60);
    EXPECT_EQ(Microphone::GetPosition(""), 12000);
    // Half the rate: every second frame of the file, then silence after its end.
    EXPECT_FLOAT_EQ(clip->Samples()[100], data[400]);
    EXPECT_FLOAT_EQ(clip->Samples()[7999], data[2 * 15998]);
    EXPECT_EQ(clip->Samples()[8000], 0.0f);
    EXPECT_FALSE(mic->SetSourceFile(content.root / "missing.wav"));
}

TEST_F(MicrophoneTest, ARecordingPlaysBackThroughASourceWhileItRuns) {
    mic->SetSource([](double) { return 0.25f; });
    auto clip = Microphone::Start("", true, 1, 48000);
    auto* source = engine.CreateObject("Voice")->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = true;
    engine.Step(0.5);
    source->Play();
    engine.Step(0.25);
    std::vector<float> out(1024);
    AudioSystem::Instance().GetOutputData(out.data(), 1024, 0);
    EXPECT_THAT(out, ::testing::Each(::testing::FloatNear(0.25f, 1e-6)));
}

} // namespace
} // namespace Okavel::Testing
