#include "../audio/AudioTestSupport.h"

#include "platform/core/GameObject.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoTexture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Texture2D.h"

#include <gmock/gmock.h>

#include <fstream>

#include "tests/support/MissingTool.h"

namespace Okavel::Testing {
namespace {

// Two seconds of red at 25 frames/s, 64 x 48, with a 440 Hz tone; made once per run.
struct VideoFixture {
    TempFolder folder;
    bool made = false;
    VideoFixture() {
        std::filesystem::create_directories(folder.root / "videos");
        made = RunFfmpeg(
            "-f lavfi -i color=c=red:s=64x48:r=25:d=2 -f lavfi -i sine=frequency=440:sample_rate=48000:d=2 "
            "-c:v libx264 -pix_fmt yuv420p -c:a aac -shortest '" +
            (folder.root / "videos/red.mp4").string() + "'");
        std::ofstream(folder.root / "videos/broken.mp4", std::ios::binary) << "ftypisom but nothing after it";
    }
};

struct VideoPlayerTest : AudioTest {
    static VideoFixture& Fixture() {
        static VideoFixture fixture;
        return fixture;
    }
    VideoPlayer* player = nullptr;
    std::shared_ptr<VideoClip> clip;
    int ends = 0;
    void SetUp() override {
        if (!Fixture().made) OKAVEL_SKIP_OR_FAIL_MISSING("the ffmpeg command line cannot make an MP4 file here");
        Resources::SetRoot(Fixture().folder.root);
        clip = Resources::Load<VideoClip>("videos/red");
        ASSERT_TRUE(clip) << log.All();
        player = engine.CreateObject("Screen")->AddComponent<VideoPlayer>();
        player->loopPointReached.AddListener([this] { ++ends; });
        player->clip = clip;
    }
    void TearDown() override { VideoPlayer::SetDecoding(false); }
};

TEST_F(VideoPlayerTest, ClipsKnowTheirLengthFromTheHeader) {
    EXPECT_EQ(clip->name, "red");
    EXPECT_EQ(clip->frameCount, 50u);
    EXPECT_DOUBLE_EQ(clip->frameRate, 25.0);
    EXPECT_DOUBLE_EQ(clip->length(), 2.0);
    EXPECT_EQ(clip->width, 64);
    EXPECT_EQ(clip->height, 48);
    EXPECT_EQ(clip->audioTrackCount, 1);
    EXPECT_EQ(Resources::Load<VideoClip>("videos/broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot read video file"));
    EXPECT_EQ(Resources::Load<VideoClip>("videos/missing"), nullptr);
    EXPECT_EQ(Resources::LoadAll<VideoClip>("videos").size(), 1u);
}

TEST_F(VideoPlayerTest, TimeAndFrameFollowTheClockAndTheEndIsReachedOnce) {
    player->Play();
    engine.Step(0.5);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 0.5);
    EXPECT_EQ(player->frame(), 12);
    player->Pause();
    EXPECT_TRUE(player->isPaused());
    engine.Step(0.5);
    EXPECT_DOUBLE_EQ(player->time(), 0.5);
    player->Play();
    engine.StepFrames(60, 1.0 / 60);
    EXPECT_NEAR(player->time(), 1.5, 1e-9);
    EXPECT_EQ(player->frame(), 37);
    EXPECT_EQ(ends, 0);
    engine.Step(0.6);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), 50);
    EXPECT_DOUBLE_EQ(player->time(), 2.0);
    EXPECT_EQ(ends, 1);
    engine.Step(1.0);
    EXPECT_EQ(ends, 1);
    // Playing a finished video starts it again.
    player->Play();
    engine.Step(0.1);
    EXPECT_NEAR(player->time(), 0.1, 1e-9);
}

TEST_F(VideoPlayerTest, LoopingWrapsAndReportsEveryPass) {
    player->isLooping = true;
    player->Play();
    engine.StepFrames(5, 0.5);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.5, 1e-9);
    EXPECT_EQ(ends, 1);
    engine.StepFrames(4, 0.5);
    EXPECT_EQ(ends, 2);
}

TEST_F(VideoPlayerTest, StopSeekAndSpeed) {
    player->Play();
    engine.Step(0.7);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->time(), 0.0);
    EXPECT_EQ(player->frame(), 0);
    player->SetFrame(25);
    EXPECT_DOUBLE_EQ(player->time(), 1.0);
    player->playbackSpeed = 2;
    player->Play();
    engine.Step(0.25);
    EXPECT_DOUBLE_EQ(player->time(), 1.5);
    player->SetTime(10);
    EXPECT_DOUBLE_EQ(player->time(), 2.0);

    // A position chosen before the first Play is where it starts.
    auto* fresh = engine.CreateObject("Fresh")->AddComponent<VideoPlayer>();
    fresh->clip = clip;
    fresh->SetTime(1.25);
    fresh->Play();
    engine.Step(0.25);
    EXPECT_DOUBLE_EQ(fresh->time(), 1.5);
    EXPECT_EQ(fresh->frame(), 37);
}

TEST_F(VideoPlayerTest, PlayInTheMiddleOfAFrameCountsFromTheNextFrame) {
    struct Starter : Component {
        VideoPlayer* target = nullptr;
        void Update() override {
            if (!target->isPlaying()) target->Play();
        }
    };
    // Whichever updates first, a video started during a frame starts counting at the next one.
    auto* starter = engine.CreateObject("Early")->AddComponent<Starter>();
    auto* late = engine.CreateObject("Late")->AddComponent<VideoPlayer>();
    late->clip = clip;
    late->playOnAwake = false;
    starter->target = late;
    engine.CreateObject("Later")->AddComponent<Starter>()->target = player;
    engine.Step(0.25);
    EXPECT_TRUE(late->isPlaying());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(late->time(), 0.0);
    EXPECT_EQ(player->time(), 0.0);
    engine.Step(0.25);
    EXPECT_DOUBLE_EQ(late->time(), 0.25);
    EXPECT_DOUBLE_EQ(player->time(), 0.25);
}

TEST_F(VideoPlayerTest, DecodingGivesThePictureAndSendsTheSoundToTheMixer) {
    VideoPlayer::SetDecoding(true);
    player->Play();
    engine.StepFrames(30, 1.0 / 60);
    int width = 0, height = 0;
    const auto& rgba = player->CurrentFrameRGBA(width, height);
    ASSERT_EQ(width, 64);
    ASSERT_EQ(height, 48);
    ASSERT_EQ(rgba.size(), 64u * 48u * 4u);
    size_t middle = (24 * 64 + 32) * 4;
    EXPECT_GT(rgba[middle], 200);
    EXPECT_LT(rgba[middle + 1], 60);
    EXPECT_LT(rgba[middle + 2], 60);
    EXPECT_EQ(rgba[middle + 3], 255);
    EXPECT_GT(player->frameVersion(), 0);

    auto peak = [] {
        float p = 0;
        for (float s : LatestOutput(2048))
            p = std::max(p, std::abs(s));
        return p;
    };
    EXPECT_GT(peak(), 0.05f);
    player->SetDirectAudioMute(0, true);
    engine.StepFrames(6, 1.0 / 60);
    EXPECT_EQ(peak(), 0.0f);
    player->SetDirectAudioMute(0, false);
    engine.StepFrames(6, 1.0 / 60);
    EXPECT_GT(peak(), 0.05f);
    player->EnableAudioTrack(0, false);
    engine.StepFrames(6, 1.0 / 60);
    EXPECT_EQ(peak(), 0.0f);
    // Seeking back shows the picture of the earlier time without a fault.
    player->SetTime(0.1);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(player->isPlaying());
}

} // namespace
} // namespace Okavel::Testing

namespace Okavel::Testing {
namespace {

TEST_F(VideoPlayerTest, AVideoTextureShowsEachNewFrameOnItsImage) {
    VideoPlayer::SetDecoding(true);
    auto* image = player->gameObject()->AddComponent<RawImage>();
    player->gameObject()->AddComponent<VideoTexture>();
    player->Play();
    engine.StepFrames(10, 1.0 / 60);
    ASSERT_TRUE(image->texture);
    EXPECT_EQ(image->texture->width(), 64);
    EXPECT_EQ(image->texture->height(), 48);
    auto version = image->texture->version();
    EXPECT_GT(image->texture->pixels()[(24 * 64 + 32) * 4], 200); // red
    engine.StepFrames(10, 1.0 / 60);
    EXPECT_GT(image->texture->version(), version);
}

} // namespace
} // namespace Okavel::Testing
