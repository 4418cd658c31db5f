#include "AudioTestSupport.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/WavFile.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "tests/support/MissingTool.h"

namespace Okavel::Testing {
namespace {

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float v : samples)
        peak = std::max(peak, std::abs(v));
    return peak;
}

struct AudioStreamingTest : AudioTest {
    AudioSource* source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();

    // A song long enough to be streamed: a tune (peak 1/8) at 22.05 kHz, so the mixer resamples it.
    std::shared_ptr<AudioClip> Song(double seconds = 24) {
        std::filesystem::create_directories(content.root / "songs");
        std::string file = (content.root / "songs" / "Song.ogg").string();
        if (!RunFfmpeg("-f lavfi -i sine=frequency=523:duration=" + std::to_string(seconds) +
                       ":sample_rate=22050 -ac 1 -c:a libvorbis '" + file + "'"))
            return nullptr;
        return Resources::Load<AudioClip>("songs/Song");
    }
};

TEST_F(AudioStreamingTest, ALongSongStreamsAndReportsItsEnd) {
    auto song = Song();
    if (!song) OKAVEL_SKIP_OR_FAIL_MISSING("ffmpeg with libvorbis");
    EXPECT_TRUE(song->streamed());
    EXPECT_EQ(song->MemoryBytes(), 0u);
    EXPECT_NEAR(song->length(), 24.0, 0.05);
    EXPECT_EQ(song->frequency(), 22050);

    source->clip = song;
    source->Play();
    engine.StepFrames(60, 1.0 / 60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.0, 1e-3);
    EXPECT_GT(Peak(LatestOutput(4800)), 0.1f);

    // Pausing holds the place and silences the song.
    source->Pause();
    engine.StepFrames(30, 1.0 / 60);
    EXPECT_NEAR(source->time(), 1.0, 1e-3);
    EXPECT_EQ(Peak(LatestOutput(4800)), 0.0f);
    source->UnPause();

    // A jump near the end, then it plays out.
    source->SetTime(22.0f);
    EXPECT_NEAR(source->time(), 22.0, 0.05);
    engine.StepFrames(60, 1.0 / 60);
    EXPECT_NEAR(source->time(), 23.0, 0.05);
    EXPECT_GT(Peak(LatestOutput(4800)), 0.1f);
    engine.StepFrames(90, 1.0 / 60);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_GE(source->time() / song->length(), 1.0f);
    EXPECT_EQ(Peak(LatestOutput(4800)), 0.0f);
}

TEST_F(AudioStreamingTest, ALoopingSongComesRoundAndOneShotsOfItAreRefused) {
    auto song = Song();
    if (!song) OKAVEL_SKIP_OR_FAIL_MISSING("ffmpeg with libvorbis");
    source->clip = song;
    source->loop = true;
    source->Play();
    source->SetTime(23.5f);
    engine.StepFrames(60, 1.0 / 60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5, 0.1);
    EXPECT_GT(Peak(LatestOutput(2400)), 0.1f);
    source->PlayOneShot(song);
    EXPECT_TRUE(log.Contains("is streamed"));
    std::vector<float> samples(10);
    EXPECT_FALSE(song->GetData(samples, 0));
}

TEST_F(AudioStreamingTest, TheCacheReleasesClipsNothingHoldsOnceOverItsBudget) {
    // Three one-second mono clips of 48 000 floats each.
    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(
            WavFile::Write(content.root / (std::string(name) + ".wav"), *ConstantClip(name, 1.0f, 0.5f)));
    const size_t clipBytes = 48000 * sizeof(float);
    Resources::SetMemoryBudget(2 * clipBytes);

    auto a = Resources::Load<AudioClip>("a");
    std::weak_ptr<AudioClip> b = Resources::Load<AudioClip>("b");
    EXPECT_EQ(Resources::CachedBytes(), 2 * clipBytes);
    EXPECT_FALSE(b.expired()); // the cache keeps it while it fits

    // A third clip pushes the cache over: the unheld one goes, the held one stays.
    auto c = Resources::Load<AudioClip>("c");
    EXPECT_TRUE(b.expired());
    EXPECT_EQ(Resources::Load<AudioClip>("a"), a);
    EXPECT_EQ(Resources::CachedBytes(), 2 * clipBytes);

    // Nothing held is ever released, however small the budget.
    source->clip = c;
    a.reset();
    Resources::SetMemoryBudget(0);
    EXPECT_EQ(Resources::CachedCount(), 1u);
    EXPECT_EQ(Resources::Load<AudioClip>("c"), c);
    source->clip = nullptr;
    c.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::CachedBytes(), 0u);
    Resources::SetMemoryBudget(Resources::defaultMemoryBudget);
}

} // namespace
} // namespace Okavel::Testing
