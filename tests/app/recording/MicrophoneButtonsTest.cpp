// The record-and-listen buttons on the headless microphone.
#include "RecordingFixture.h"

#include "app/recording/Micphone_script.h"

#include "platform/ui/Image.h"

using namespace RecordingTesting;

namespace {

class MicButtons : public RecordingFixture {
protected:
    MicButtons() {
        auto* object = engine.CreateObject("MicButton");
        object->AddComponent<Okavel::Image>();
        source = object->AddComponent<Okavel::AudioSource>();
        source->playOnAwake = false;
        warning = engine.CreateObject("Microphone_waring");
        warning->SetActive(false);
        mic = object->AddComponent<Micphone_script>();
        // Two separate sprites let the tests tell by pointer which is shown: recordImage while
        // idle, recordImage_p while recording.
        mic->recordImage = std::make_shared<Okavel::Sprite>();
        mic->recordImage_p = std::make_shared<Okavel::Sprite>();
        mic->Microphone_waring = warning;
        engine.Step(1.0 / 30);
    }
    std::shared_ptr<Okavel::Sprite> Shown() const { return mic->RecordImage->sprite; }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 30); ++i)
            engine.Step(1.0 / 30);
    }
    // What the source plays back, read from the mixer's output.
    std::vector<float> Heard(double seconds) {
        // The mixer was configured at 48000 Hz, so this many samples cover the asked time, and
        // DominantFrequency must be given the same rate.
        std::vector<float> out(static_cast<size_t>(seconds * 48000));
        Okavel::AudioSystem::Instance().GetOutputData(out.data(), static_cast<int>(out.size()), 0);
        return out;
    }

    Okavel::AudioSource* source = nullptr;
    Okavel::GameObject* warning = nullptr;
    Micphone_script* mic = nullptr;
};

} // namespace

TEST_F(MicButtons, RecordsTheVoiceWithTheRecordingPictureAndPlaysItBack) {
    mic->MicRecord();
    EXPECT_TRUE(mic->micConnected);
    EXPECT_EQ(Shown(), mic->recordImage_p);
    EXPECT_TRUE(Okavel::Microphone::IsRecording(""));
    Seconds(2);
    mic->MicPlay();
    EXPECT_EQ(Shown(), mic->recordImage);
    EXPECT_FALSE(Okavel::Microphone::IsRecording(""));
    ASSERT_TRUE(source->clip);
    // The clip keeps its full twenty seconds, 882000 samples, although only two were recorded.
    EXPECT_EQ(source->clip->samples(), 20 * 44100);
    EXPECT_EQ(source->clip->frequency(), 44100);
    EXPECT_TRUE(source->isPlaying());
    Seconds(1);
    // Playback is one second into two seconds of voice, so this half second falls on the voice and
    // not on the unrecorded rest.
    auto heard = Heard(0.5);
    EXPECT_GT(Rms(heard), 0.05);
    EXPECT_NEAR(DominantFrequency(heard, 48000), voiceHz, 3);
}

TEST_F(MicButtons, ASecondTapStopsAndTheClipWrapsToHoldTheLatestTwentySeconds) {
    microphone->SetSource(
        [](double t) { return static_cast<float>(t / 100.0); }); // a ramp: samples tell their time
    mic->MicRecord();
    // Five seconds more than the clip holds, so seconds 0 to 5 are overwritten and 5 to 25 remain.
    // On the ramp these read 0.05 to 0.25, and the tolerance of 0.01 is one second.
    Seconds(25);
    mic->MicRecord();
    EXPECT_FALSE(Okavel::Microphone::IsRecording(""));
    EXPECT_EQ(Shown(), mic->recordImage);
    float newest = 0;
    for (float v : source->clip->Samples())
        newest = std::max(newest, v);
    EXPECT_NEAR(newest, 0.25, 0.01);
    // Starts above every ramp value; a sample never written, or one left from the first seconds,
    // would pull the minimum below 0.04.
    float oldest = 1;
    for (float v : source->clip->Samples())
        oldest = std::min(oldest, v);
    EXPECT_NEAR(oldest, 0.05, 0.01);
}

TEST_F(MicButtons, TheMicrophoneRangeChoosesTheRate) {
    // A range of 0 to 0 gives 44100, and 8000 to 16000 gives its upper end.
    for (auto [low, high, want] : {std::tuple{0, 0, 44100}, std::tuple{8000, 16000, 16000}}) {
        microphone->SetDeviceCaps(low, high);
        mic->MicRecord();
        EXPECT_EQ(mic->maxFreq, want);
        ASSERT_TRUE(source->clip);
        EXPECT_EQ(source->clip->frequency(), want);
        // The second tap stops the recording, so the next round starts afresh with its own range.
        mic->MicRecord();
    }
}

TEST_F(MicButtons, WithoutAMicrophoneOnlyTheWarningShows) {
    microphone->SetDevices({});
    mic->MicRecord();
    EXPECT_TRUE(warning->activeSelf());
    EXPECT_FALSE(mic->micConnected);
    EXPECT_FALSE(source->clip);
    // With no clip made, the play button has nothing to start and the source must stay still.
    mic->MicPlay();
    EXPECT_FALSE(source->isPlaying());
}
