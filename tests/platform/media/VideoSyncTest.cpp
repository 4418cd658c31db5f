// Picture and sound of a decoded video stay together: a video that turns white
// and starts its tone at the same second is seen and heard changing within a
// frame or two of each other, also after a seek.
#include "../audio/AudioTestSupport.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoPlayer.h"

#include <gmock/gmock.h>

#include "tests/support/MissingTool.h"

namespace Okavel::Testing {
namespace {

struct FlashVideo {
    TempFolder folder;
    bool made = false;
    FlashVideo() {
        std::filesystem::create_directories(folder.root / "videos");
        made =
            RunFfmpeg("-f lavfi -i color=c=black:s=64x48:r=25:d=3 -f lavfi -i color=c=white:s=64x48:r=25:d=3 "
                      "-f lavfi -i sine=frequency=440:sample_rate=48000:duration=3 -filter_complex "
                      "\"[0][1]overlay=enable='between(t,1,1.5)+between(t,2.2,2.6)'[v];"
                      "[2]volume=volume=0:enable='not(between(t,1,1.5)+between(t,2.2,2.6))'[a]\" "
                      "-map '[v]' -map '[a]' -c:v libx264 -g 25 -pix_fmt yuv420p -c:a aac '" +
                      (folder.root / "videos/flash.mp4").string() + "'");
    }
};

struct VideoSyncTest : AudioTest {
    static FlashVideo& Fixture() {
        static FlashVideo video;
        return video;
    }
    VideoPlayer* player = nullptr;
    void SetUp() override {
        if (!Fixture().made) OKAVEL_SKIP_OR_FAIL_MISSING("the ffmpeg command line cannot make an MP4 file here");
        Resources::SetRoot(Fixture().folder.root);
        VideoPlayer::SetDecoding(true);
        player = engine.CreateObject("Screen")->AddComponent<VideoPlayer>();
        player->playOnAwake = false;
        player->clip = Resources::Load<VideoClip>("videos/flash");
        ASSERT_TRUE(player->clip);
    }
    void TearDown() override { VideoPlayer::SetDecoding(false); }

    bool White() const {
        int w = 0, h = 0;
        const auto& rgba = player->CurrentFrameRGBA(w, h);
        return !rgba.empty() && rgba[(static_cast<size_t>(h / 2) * w + w / 2) * 4] > 128;
    }
    static bool Loud() {
        std::vector<float> last(800); // one frame at 48 kHz
        AudioListener::GetOutputData(last, 0);
        float peak = 0;
        for (float s : last)
            peak = std::max(peak, std::abs(s));
        return peak > 0.05f;
    }
    // Frames from now until the picture turns white, and until the tone is heard.
    std::pair<int, int> UntilFlash() {
        int seen = -1, heard = -1;
        for (int frame = 0; frame < 120 && (seen < 0 || heard < 0); ++frame) {
            engine.Step(1.0 / 60);
            if (seen < 0 && White()) seen = frame;
            if (heard < 0 && Loud()) heard = frame;
        }
        return {seen, heard};
    }
};

TEST_F(VideoSyncTest, TheFlashIsSeenAndHeardTogether) {
    player->Play();
    auto [seen, heard] = UntilFlash();
    EXPECT_NEAR(seen, 60, 2) << "white at one second";
    EXPECT_NEAR(heard, seen, 2) << "and heard with it";

    // Back before the second flash, and again together.
    player->SetTime(1.8);
    auto [seenAgain, heardAgain] = UntilFlash();
    EXPECT_NEAR(seenAgain, 24, 2);
    EXPECT_NEAR(heardAgain, seenAgain, 2);
}

} // namespace
} // namespace Okavel::Testing
