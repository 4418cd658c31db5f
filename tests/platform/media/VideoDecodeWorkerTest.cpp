// The decode-ahead worker against the synchronous decoder on the same file: the
// picture due at a time is the same picture, seeks drop what was queued, and
// the worker stops cleanly whatever it is doing.
#include "../audio/AudioTestSupport.h"

#include "platform/media/VideoDecodeWorker.h"
#include "platform/media/VideoDecoder.h"

#include <gmock/gmock.h>

#include <fstream>

#include "tests/support/MissingTool.h"

namespace Okavel::Testing {
namespace {

// Two seconds of a test pattern whose every frame differs, at 25 frames/s, with a tone.
struct CountingVideo {
    TempFolder folder;
    std::filesystem::path file;
    bool made = false;
    CountingVideo() {
        file = folder.root / "counting.mp4";
        made = RunFfmpeg(
            "-f lavfi -i testsrc=size=96x64:rate=25:duration=2 -f lavfi "
            "-i sine=frequency=440:sample_rate=48000:duration=2 -c:v libx264 -g 10 -pix_fmt yuv420p "
            "-c:a aac -shortest '" +
            file.string() + "'");
    }
    static CountingVideo& Get() {
        static CountingVideo video;
        return video;
    }
};

struct VideoDecodeWorkerTest : ::testing::Test {
    void SetUp() override {
        if (!CountingVideo::Get().made)
            OKAVEL_SKIP_OR_FAIL_MISSING("the ffmpeg command line cannot make an MP4 file here");
    }
    std::unique_ptr<VideoDecodeWorker> Start(double at = 0, size_t depth = 4) {
        return VideoDecodeWorker::Start(CountingVideo::Get().file, 48000, 2, at, depth);
    }
    // The synchronous decoder's picture at a time: the reference.
    std::vector<std::uint8_t> Reference(double seconds) {
        std::string error;
        auto decoder = VideoDecoder::Open(CountingVideo::Get().file, 48000, 2, error);
        EXPECT_TRUE(decoder) << error;
        decoder->DecodeTo(seconds);
        return decoder->FrameRGBA();
    }
};

TEST_F(VideoDecodeWorkerTest, ThePictureDueAtATimeIsTheOneTheDecoderShowsThen) {
    auto worker = Start();
    VideoDecodeWorker::Frame frame;
    ASSERT_TRUE(worker->TakeFrameDue(0, true, frame));
    EXPECT_EQ(frame.width, 96);
    EXPECT_EQ(frame.height, 64);
    EXPECT_EQ(frame.rgba.size(), 96u * 64u * 4u);
    double last = -1;
    for (double t : {0.0, 0.04, 0.10, 0.37, 0.38, 0.81, 1.5}) {
        bool fresh = worker->TakeFrameDue(t, true, frame);
        if (!fresh) continue;
        EXPECT_LE(frame.time, t + 1e-6);
        EXPECT_GT(frame.time, t - 0.04 - 1e-6) << "the newest due picture, not an older one";
        EXPECT_GT(frame.time, last);
        last = frame.time;
        EXPECT_EQ(frame.rgba, Reference(t)) << "at " << t;
    }
    EXPECT_FALSE(worker->TakeFrameDue(1.5, true, frame)) << "nothing new at the same time";
}

TEST_F(VideoDecodeWorkerTest, ASeekDropsWhatWasQueuedAndStartsAtThePictureOfThatTime) {
    auto worker = Start(0, 6);
    VideoDecodeWorker::Frame frame;
    ASSERT_TRUE(worker->TakeFrameDue(0.2, true, frame));
    for (double target : {1.3, 0.1, 1.96, 0.5}) {
        worker->Seek(target);
        // The first picture after a seek is due at once, whatever the clock says.
        ASSERT_TRUE(worker->TakeFrameDue(0, true, frame)) << target;
        EXPECT_NEAR(frame.time, target, 0.04 + 1e-6) << target;
        EXPECT_LE(frame.time, target + 1e-6);
        EXPECT_EQ(frame.rgba, Reference(target));
    }
    // Past the end: the last picture, then nothing more.
    worker->Seek(5);
    ASSERT_TRUE(worker->TakeFrameDue(5, true, frame));
    EXPECT_NEAR(frame.time, 1.96, 1e-3);
    EXPECT_FALSE(worker->TakeFrameDue(6, true, frame));
}

TEST_F(VideoDecodeWorkerTest, TheSoundComesWithThePicturesAndStartsAgainAfterASeek) {
    auto worker = Start();
    VideoDecodeWorker::Frame frame;
    std::vector<float> sound;
    for (int i = 0; i < 50; ++i) {
        worker->TakeFrameDue(i * 0.04, true, frame);
        worker->TakeAudio(sound);
    }
    worker->TakeFrameDue(2.0, true, frame);
    worker->TakeAudio(sound);
    EXPECT_NEAR(static_cast<double>(sound.size()) / 2 / 48000, 2.0, 0.1);
    float peak = 0;
    for (float s : sound)
        peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f);

    worker->Seek(1.0);
    sound.clear();
    worker->TakeFrameDue(2.0, true, frame);
    for (int i = 0; i < 30; ++i)
        worker->TakeFrameDue(1.0 + i * 0.04, true, frame);
    worker->TakeFrameDue(2.0, true, frame);
    worker->TakeAudio(sound);
    EXPECT_NEAR(static_cast<double>(sound.size()) / 2 / 48000, 1.0, 0.1) << "only the sound after the seek";
}

TEST_F(VideoDecodeWorkerTest, WithoutWaitingNothingBlocksAndTheWorkerStopsWhereverItIs) {
    for (size_t depth : {1, 2, 8}) {
        auto worker = Start(0, depth);
        VideoDecodeWorker::Frame frame;
        // Whatever is ready, immediately; the queue stays bounded by its depth.
        worker->TakeFrameDue(1.0, false, frame);
        worker->Seek(0.7);
        worker->TakeFrameDue(0.7, false, frame);
        worker.reset(); // mid-decode or waiting on a full queue: joins either way
    }
    auto idle = Start();
    idle.reset();
}

TEST_F(VideoDecodeWorkerTest, AFileThatCannotBeDecodedIsReportedAndNeverWaitedFor) {
    TempFolder folder;
    auto broken = folder.root / "broken.mp4";
    std::ofstream(broken, std::ios::binary) << "ftypisom and nothing after it";
    for (bool wait : {true, false}) {
        auto worker = VideoDecodeWorker::Start(broken, 48000, 2, 0);
        VideoDecodeWorker::Frame frame;
        EXPECT_FALSE(worker->TakeFrameDue(0, wait, frame));
        if (!wait) continue;
        std::string reason;
        EXPECT_TRUE(worker->Failed(reason));
        EXPECT_EQ(reason, "not a video");
    }
    auto missing = VideoDecodeWorker::Start(folder.root / "missing.mp4", 48000, 2, 0);
    VideoDecodeWorker::Frame frame;
    EXPECT_FALSE(missing->TakeFrameDue(0, true, frame));
}

} // namespace
} // namespace Okavel::Testing
