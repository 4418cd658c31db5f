// The story videos decoded as the learner sees and hears them: the picture on
// the screen's image changes frame to frame and is the clip's own picture at
// that time; its sound reaches the mixer unless the video replays silently.
#include "LearningFixture.h"

#include "app/content/video_player_script.h"

#include "platform/media/VideoClip.h"
#include "platform/media/VideoTexture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Texture2D.h"

#include <cstdio>
#include <cstdlib>

namespace LearningTesting {
namespace {

// The picture at a time, decoded by the ffmpeg command line, as RGBA.
std::vector<std::uint8_t> FfmpegPicture(const std::filesystem::path& video, double seconds, size_t bytes) {
    // With -ss ahead of -i ffmpeg seeks in the input and then writes a single picture, the one at
    // that time. to_string keeps six decimals, so 6.0 + 1.0 / 24 is passed as 6.041667.
    std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -ss " + std::to_string(seconds) +
                          " -i '" + video.string() + "' -frames:v 1 -f rawvideo -pix_fmt rgba -";
    std::vector<std::uint8_t> out(bytes);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {};
    size_t got = std::fread(out.data(), 1, bytes, pipe);
    ::pclose(pipe);
    // A failed or cut-short run leaves fewer bytes than asked for, and the shorter vector tells
    // MeanDifference so.
    out.resize(got);
    return out;
}

double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // 255 is the largest mean that bytes can give, so a missing or wrongly sized picture fails
    // each "less than 2.0" check.
    if (a.size() != b.size() || a.empty()) return 255;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    return sum / static_cast<double>(a.size());
}

// One object carries the player, the image and the script, and the script gets Story1 as number 0
// and Story2 as number 1. The tests act only through the script and then compare the image's
// pixels with what ffmpeg reads from story's own file.
class DecodedStory : public LearningFixture {
protected:
    DecodedStory() {
        Okavel::VideoPlayer::SetDecoding(true);
        story = Okavel::Resources::Load<Okavel::VideoClip>("Stories/Story1");
        auto* screen = engine.CreateObject("Screen");
        player = screen->AddComponent<Okavel::VideoPlayer>();
        player->playOnAwake = false;
        screen->AddComponent<Okavel::Slider>();
        image = screen->AddComponent<Okavel::RawImage>();
        screen->AddComponent<Okavel::VideoTexture>();
        script = screen->AddComponent<video_player_script>();
        script->aaa = player;
        script->fsm = machine;
        script->videoClips = {story, Okavel::Resources::Load<Okavel::VideoClip>("Stories/Story2")};
        // The script's fields are filled before this first step, so whatever runs in it already
        // finds the player, the machine and both clips.
        engine.Step(1.0 / 60);
    }
    std::shared_ptr<Okavel::VideoClip> story;
    Okavel::VideoPlayer* player = nullptr;
    Okavel::RawImage* image = nullptr;
    video_player_script* script = nullptr;
};

TEST_F(DecodedStory, TheScreenShowsTheClipsPictureOfEachMomentAndItMoves) {
    ASSERT_TRUE(story);
    script->Number(0);
    // 144 steps of 1/24 second end at exactly six seconds, so frame 144 and the reference taken at
    // 6.0 mean the same picture.
    engine.StepFrames(6 * 24, 1.0 / 24); // six seconds at the clip's own rate
    ASSERT_TRUE(image->texture);
    EXPECT_EQ(image->texture->width(), 1280);
    EXPECT_EQ(image->texture->height(), 720);
    EXPECT_EQ(player->frame(), 144);
    // Plain auto makes a copy, which the next step cannot change; now and next are therefore two
    // separate pictures.
    auto now = image->texture->pixels();
    auto reference = FfmpegPicture(story->originalPath, 6.0, now.size());
    EXPECT_LT(MeanDifference(now, reference), 2.0) << "the clip's picture at six seconds";

    engine.Step(1.0 / 24);
    auto next = image->texture->pixels();
    EXPECT_GT(MeanDifference(now, next), 0.05) << "the rabbit has moved";
    EXPECT_LT(MeanDifference(next, FfmpegPicture(story->originalPath, 6.0 + 1.0 / 24, next.size())), 2.0);
    EXPECT_GT(OutputLevel(), 0.01f) << "the music is heard";
}

TEST_F(DecodedStory, ASilentReplayIsSilentAndTheEndIsAnnounced) {
    script->Number(0);
    engine.StepFrames(30, 1.0 / 60);
    script->RecordPlay();
    engine.StepFrames(30, 1.0 / 60);
    EXPECT_EQ(OutputLevel(0.3f), 0.0f) << "the learner sings over a silent video";
    EXPECT_TRUE(image->texture);

    // Half a second has passed since RecordPlay, so stepping the story's whole length again runs
    // past its end.
    engine.StepFrames(static_cast<int>(story->length() * 60), 1.0 / 60);
    EXPECT_TRUE(machine->Variables().GetBool("play"));
    // The last picture stays on the screen.
    auto last =
        FfmpegPicture(story->originalPath, story->length() - 1.0 / 24, image->texture->pixels().size());
    EXPECT_LT(MeanDifference(image->texture->pixels(), last), 2.0);
}

TEST_F(DecodedStory, SwitchingStoriesQuicklyShowsTheLastOneChosen) {
    // The choices run 0, 1, 0, 1, 0, 1, so the loop ends on Story2 and the call after it is a real
    // switch.
    for (int i = 0; i < 6; ++i) {
        script->Number(i % 2);
        engine.Step(1.0 / 60);
    }
    script->Number(0);
    // 24 steps of 1/24 second put Story1 at one second; time or pictures left over from the quick
    // switches would show against the reference.
    engine.StepFrames(24, 1.0 / 24);
    auto reference = FfmpegPicture(story->originalPath, 1.0, image->texture->pixels().size());
    EXPECT_LT(MeanDifference(image->texture->pixels(), reference), 2.0) << "the first story at one second";
}

} // namespace
} // namespace LearningTesting
