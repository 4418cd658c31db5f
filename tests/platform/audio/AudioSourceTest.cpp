#include "AudioTestSupport.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavFile.h"
#include "platform/core/GameObject.h"

#include <gmock/gmock.h>

#include <fstream>

namespace Okavel::Testing {
namespace {

using ::testing::Each;
using ::testing::FloatNear;

struct AudioSourceTest : AudioTest {
    AudioSource* source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();

    // Loops a 0.1 s rising ramp, so every output sample tells which frame it came from.
    std::vector<float> PlayLoopingRamp() {
        auto clip = AudioClip::Create("ramp", 4800, 1, 48000);
        std::vector<float> ramp(4800);
        for (size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = static_cast<float>(i) / 4800.0f;
        clip->SetData(ramp, 0);
        source->clip = clip;
        source->loop = true;
        source->Play();
        return ramp;
    }
};

TEST_F(AudioSourceTest, PositionFollowsVirtualTimeAndStopsAtTheEnd) {
    source->clip = ConstantClip("one second", 1.0f, 0.25f);
    source->Play();
    engine.Step(0.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5, 1e-6);
    EXPECT_EQ(source->timeSamples(), 24000);
    engine.StepFrames(30, 1.0 / 60);
    EXPECT_FALSE(source->isPlaying());
    // A clip heard to its end stands at its end, so "position / length" reads 1.
    EXPECT_EQ(source->time(), source->clip->length());
    EXPECT_EQ(source->timeSamples(), source->clip->samples());
    // Playing again starts over; stopping goes back to the start.
    source->Play();
    engine.Step(0.25);
    EXPECT_NEAR(source->time(), 0.25, 1e-6);
    source->Stop();
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, SmallStepsAddUpExactly) {
    source->clip = ConstantClip("one second", 1.0f, 0.25f);
    source->Play();
    engine.StepFrames(45, 1.0 / 60);
    EXPECT_EQ(source->timeSamples(), 36000);
}

TEST_F(AudioSourceTest, ClipsAtOtherRatesKeepTheirOwnTime) {
    source->clip = ConstantClip("low rate", 2.0f, 0.25f, 22050);
    source->Play();
    engine.Step(1.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.5, 1e-4);
    engine.Step(0.6);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopWrapsAndKeepsPlaying) {
    source->clip = ConstantClip("one second", 1.0f, 0.25f);
    source->loop = true;
    source->Play();
    engine.Step(2.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25, 1e-6);
    // Clearing loop lets the pass under way finish.
    source->loop = false;
    engine.Step(0.5);
    EXPECT_TRUE(source->isPlaying());
    engine.Step(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayOrUnPauseResume) {
    source->clip = ConstantClip("two seconds", 2.0f, 0.25f);
    source->Play();
    engine.Step(0.3);
    source->Pause();
    engine.Step(1.0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3, 1e-6);
    EXPECT_THAT(LatestOutput(512), Each(0.0f));
    source->Play();
    engine.Step(0.2);
    EXPECT_NEAR(source->time(), 0.5, 1e-6);
    source->Pause();
    source->UnPause();
    engine.Step(0.2);
    EXPECT_NEAR(source->time(), 0.7, 1e-6);
}

TEST_F(AudioSourceTest, StopRewindsAndPlayOnAPlayingSourceRestarts) {
    source->clip = ConstantClip("two seconds", 2.0f, 0.25f);
    source->Play();
    engine.Step(0.8);
    source->Play();
    engine.Step(0.1);
    EXPECT_NEAR(source->time(), 0.1, 1e-6);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, TimeSetBeforePlayChoosesTheStartAndSeeksWhilePlaying) {
    source->clip = ConstantClip("two seconds", 2.0f, 0.25f);
    source->SetTime(1.5f);
    source->Play();
    engine.Step(0.25);
    EXPECT_NEAR(source->time(), 1.75, 1e-6);
    source->SetTime(0.5f);
    engine.Step(0.25);
    EXPECT_NEAR(source->time(), 0.75, 1e-6);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndMixIntoTheOutput) {
    auto shot = ConstantClip("shot", 0.5f, 0.25f);
    source->PlayOneShot(shot);
    source->PlayOneShot(shot);
    engine.Step(0.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_THAT(LatestOutput(1024, 0), Each(FloatNear(0.5f, 1e-6)));
    EXPECT_THAT(LatestOutput(1024, 1), Each(FloatNear(0.5f, 1e-6)));
    // A one-shot at half volume joins the two.
    source->PlayOneShot(shot, 0.5f);
    engine.Step(0.1);
    EXPECT_THAT(LatestOutput(1024), Each(FloatNear(0.625f, 1e-6)));
    engine.Step(0.5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_THAT(LatestOutput(1024), Each(0.0f));
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyFromTheNextFrame) {
    source->clip = ConstantClip("two seconds", 2.0f, 0.5f);
    source->loop = true;
    source->Play();
    engine.Step(0.1);
    EXPECT_THAT(LatestOutput(256), Each(FloatNear(0.5f, 1e-6)));
    source->volume = 0.5f;
    engine.Step(0.1);
    EXPECT_THAT(LatestOutput(256), Each(FloatNear(0.25f, 1e-6)));
    source->mute = true;
    engine.Step(0.1);
    EXPECT_THAT(LatestOutput(256), Each(0.0f));
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, StereoClipKeepsItsChannelsAndMonoOutputReadsTheLatestSamples) {
    auto clip = AudioClip::Create("stereo", 48000, 2, 48000);
    std::vector<float> data(96000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = i % 2 ? -0.5f : 0.75f;
    clip->SetData(data, 0);
    source->clip = clip;
    source->Play();
    engine.Step(0.25);
    float left[64], right[64];
    AudioListener::GetOutputData(left, 0);
    AudioListener::GetOutputData(right, 1);
    EXPECT_THAT(left, Each(FloatNear(0.75f, 1e-6)));
    EXPECT_THAT(right, Each(FloatNear(-0.5f, 1e-6)));
    EXPECT_EQ(AudioSettings::outputSampleRate(), 48000);
    EXPECT_EQ(static_cast<int>(AudioSettings::speakerMode()), 2);
}

TEST_F(AudioSourceTest, OutputHistoryGivesTheLatestSamplesOldestFirst) {
    const std::vector<float> ramp = PlayLoopingRamp();
    engine.Step(0.05); // 2400 frames
    auto out = LatestOutput(100);
    for (int k = 0; k < 100; ++k)
        EXPECT_FLOAT_EQ(out[k], ramp[2300 + k]);
    // Longer than anything mixed so far: zeros first.
    auto longer = LatestOutput(4096);
    EXPECT_EQ(longer[0], 0.0f);
    EXPECT_FLOAT_EQ(longer[4095], ramp[2399]);
}

TEST_F(AudioSourceTest, OutputHistoryReadsAcrossTheEndOfItsRing) {
    const std::vector<float> ramp = PlayLoopingRamp();
    // An odd first step keeps the mixed blocks from lining up with the ring's end.
    engine.Step(0.01);
    engine.Step(3.0);
    const long long rendered = 480 + 144000;
    const int count = 20000; // reaches back past the history ring's first wrap
    ASSERT_GT(rendered, AudioSystem::historyFrames);
    ASSERT_LT(rendered - count, AudioSystem::historyFrames);
    auto out = LatestOutput(count);
    for (int k = 0; k < count; ++k)
        ASSERT_FLOAT_EQ(out[static_cast<size_t>(k)], ramp[static_cast<size_t>((rendered - count + k) % 4800)])
            << k;
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSourceAndDestroyingItSilencesIt) {
    source->clip = ConstantClip("a", 2.0f, 0.5f);
    source->Play();
    engine.Step(0.1);
    source->clip = ConstantClip("b", 2.0f, 0.5f);
    engine.Step(0.1);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->PlayOneShot(source->clip);
    engine.Step(0.1);
    Destroy(source->gameObject());
    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_EQ(AudioSystem::Instance().ActiveVoiceCount(), 0);
    EXPECT_THAT(LatestOutput(256), Each(0.0f));
}

TEST_F(AudioSourceTest, DisablingStopsASourceAndADisabledOneDoesNotPlay) {
    source->clip = ConstantClip("a", 2.0f, 0.5f);
    source->Play();
    engine.Step(0.1);
    source->SetEnabled(false);
    engine.Step(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_THAT(LatestOutput(256), Each(0.0f));
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not play a disabled audio source"));
}

TEST_F(AudioSourceTest, MixerGroupsAttenuateByExposedDecibels) {
    auto mixer = AudioMixer::Create("Main");
    ASSERT_TRUE(mixer->AddGroup("Music"));
    ASSERT_TRUE(mixer->AddGroup("SFX"));
    ASSERT_TRUE(mixer->ExposeParameter("MusicVolume", "Music"));
    ASSERT_TRUE(mixer->ExposeParameter("close", "Master", 5));
    source->clip = ConstantClip("music", 2.0f, 0.5f);
    source->outputAudioMixerGroup = "Music";
    source->loop = true;
    source->Play();

    struct Case {
        float music, master, expected;
    } cases[] = {{0, 0, 0.5f}, {-6.0206f, 0, 0.25f}, {0, 6.0206f, 1.0f}, {-80, 0, 0}, {-12.0412f, -80, 0}};
    for (auto& c : cases) {
        ASSERT_TRUE(mixer->SetFloat("MusicVolume", c.music));
        ASSERT_TRUE(mixer->SetFloat("close", c.master));
        engine.Step(0.05);
        float v[32];
        AudioListener::GetOutputData(v, 0);
        EXPECT_THAT(v, Each(FloatNear(c.expected, 1e-4))) << c.music << " dB under " << c.master << " dB";
    }
    float value = 0;
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_NEAR(value, -12.0412, 1e-4);
    EXPECT_TRUE(mixer->ClearFloat("close"));
    EXPECT_TRUE(mixer->GetFloat("close", value));
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FALSE(mixer->SetFloat("SFXVolume", 0));
    EXPECT_FALSE(mixer->GetFloat("SFXVolume", value));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exposed name does not exist: SFXVolume"));
}

TEST_F(AudioSourceTest, MixerFilesLoadThroughResourcesAndSourcesNameTheirGroup) {
    std::ofstream(content.root / "Main.mixer") << R"({
      "groups": [ { "name": "Music" }, { "name": "SFX" }, { "name": "Voice", "parent": "SFX" } ],
      "parameters": [ { "name": "MusicVolume", "group": "Music", "value": -6.0206 },
                      { "name": "SFXVolume", "group": "SFX" } ] })";
    std::ofstream(content.root / "Broken.mixer") << R"({ "groups": [ { "parent": "Nowhere" } ] })";
    auto mixer = Resources::Load<AudioMixer>("Main");
    ASSERT_TRUE(mixer);
    EXPECT_EQ(Resources::Load<AudioMixer>("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.mixer"));
    float value = 0;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_NEAR(value, -6.0206, 1e-4);
    ASSERT_TRUE(mixer->SetFloat("SFXVolume", -6.0206f));
    source->clip = ConstantClip("voice", 2.0f, 0.5f);
    source->outputAudioMixerGroup = "Main/Voice";
    source->Play();
    engine.Step(0.05);
    EXPECT_THAT(LatestOutput(32), Each(FloatNear(0.25f, 1e-4)));
}

TEST_F(AudioSourceTest, TheSampleMixerExposesTheGameParameters) {
    Resources::SetRoot(std::filesystem::path(OKAVEL_TEST_SOURCE_DIR) / "content/samples");
    auto mixer = Resources::Load<AudioMixer>("audio/Main");
    ASSERT_TRUE(mixer) << log.All();
    float value = 0;
    for (const char* name : {"MusicVolume", "SFXVolume", "close"})
        EXPECT_TRUE(mixer->GetFloat(name, value)) << name;
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(AudioSourceTest, ScenesPlayTheirClipsOnAwake) {
    auto clip = ConstantClip("ding", 1.0f, 0.5f);
    std::filesystem::create_directories(content.root / "sounds");
    std::filesystem::create_directories(content.root / "scenes");
    ASSERT_TRUE(WavFile::Write(content.root / "sounds/ding.wav", *clip, WavSampleFormat::Float32));
    std::ofstream(content.root / "scenes/Ding.json") << R"({ "objects": [ { "name": "Bell", "components": [
        { "type": "AudioSource", "clip": "sounds/ding", "volume": 0.5 } ] } ] })";
    ASSERT_TRUE(engine.LoadSceneNow("Ding")) << log.All();
    auto* bell = engine.Find("Bell")->GetComponent<AudioSource>();
    ASSERT_TRUE(bell);
    engine.Step(0.5);
    EXPECT_TRUE(bell->isPlaying());
    EXPECT_NEAR(bell->time(), 0.5, 1e-6);
    EXPECT_THAT(LatestOutput(32), Each(FloatNear(0.25f, 1e-4)));
}

} // namespace
} // namespace Okavel::Testing
