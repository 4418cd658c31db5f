// The recorders alone: what a slow encoder, a full disk and an unwritable
// folder do to a recording.
#include "platform/core/Errors.h"
#include "platform/media/JPGRecorder.h"
#include "platform/media/MP4Recorder.h"
#include "platform/media/RealtimeClock.h"
#include "platform/media/VideoDecoder.h"
#include "platform/media/WAVRecorder.h"
#include "platform/ui/FrameBufferPool.h"
#include "platform/ui/Texture2D.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

using namespace Okavel;
namespace fs = std::filesystem;

namespace {

struct Recorders : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("okavel-recorders-" + std::to_string(::getpid()));
    std::vector<std::uint8_t> picture = std::vector<std::uint8_t>(640 * 360 * 4, 200);
    std::vector<float> sound = std::vector<float>(1600 * 2);
    Recorders() {
        fs::create_directories(folder);
        for (size_t i = 0; i < 1600; ++i)
            sound[2 * i] = sound[2 * i + 1] =
                static_cast<float>(std::sin(2 * std::numbers::pi * 440 * i / 48000.0));
    }
    ~Recorders() override {
        MP4Recorder::SetWaitForEncoder(false);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    MP4Recorder::Settings Small(fs::path file) const {
        MP4Recorder::Settings s;
        s.width = 640;
        s.height = 360;
        s.file = std::move(file);
        return s;
    }
    // Frames and sound for seconds of a 30 frames/s recording.
    void Feed(MediaRecorder& r, int frames) {
        for (int f = 0; f < frames; ++f) {
            r.CommitFrame(picture.data(), 640, 360, 640 * 4, f / 30.0);
            r.CommitSamples(sound.data(), 1600, f / 30.0);
        }
    }
    static std::string Outcome(Task<std::string> task) {
        try {
            return task.Get();
        } catch (const IOException& e) {
            return std::string("error: ") + e.what();
        }
    }
};

} // namespace

TEST_F(Recorders, ASlowEncoderDropsFramesInsteadOfHoldingTheGame) {
    auto s = Small(folder / "fast.mp4");
    s.bufferedFrames = 2;
    MP4Recorder r(s);
    Feed(r, 300); // ten seconds handed over at once, far faster than any encoder
    auto task = r.FinishWriting();
    r.WaitUntilWritten();
    EXPECT_EQ(Outcome(task), (folder / "fast.mp4").string());
    EXPECT_GT(r.droppedFrames(), 0);
    EXPECT_EQ(r.droppedFrames() + r.encodedFrames(), 300);
    EXPECT_GT(fs::file_size(folder / "fast.mp4"), 0u);
}

TEST_F(Recorders, WaitingForTheEncoderKeepsEveryFrame) {
    MP4Recorder::SetWaitForEncoder(true);
    MP4Recorder r(Small(folder / "all.mp4"));
    Feed(r, 60);
    auto task = r.FinishWriting();
    r.WaitUntilWritten();
    EXPECT_EQ(Outcome(task), (folder / "all.mp4").string());
    EXPECT_EQ(r.droppedFrames(), 0);
    EXPECT_EQ(r.encodedFrames(), 60);
}

// What a window's renderer publishes: its own B, G, R, A order in a pooled
// buffer that the recorder keeps instead of copying.
TEST_F(Recorders, SharedFramesInTheWindowsOrderAreRecordedInTheirColoursAndTheirBuffersComeBack) {
    MP4Recorder::SetWaitForEncoder(true);
    FrameBufferPool pool(8);
    auto publish = [&](MediaRecorder& r, int f) {
        auto buffer = pool.Take(640 * 360 * 4);
        for (size_t i = 0; i < buffer->size(); i += 4) {
            const bool top = i < buffer->size() / 2;
            // Orange above, sky blue below, in memory as B, G, R, A.
            (*buffer)[i] = top ? 20 : 235, (*buffer)[i + 1] = top ? 140 : 206,
            (*buffer)[i + 2] = top ? 250 : 135;
            (*buffer)[i + 3] = 255;
        }
        FramePixels frame{640, 360, 640 * 4, buffer->data()};
        frame.order = FramePixels::Order::BGRA;
        frame.buffer = std::move(buffer);
        r.CommitFrame(frame, f / 30.0);
    };
    struct Colour {
        int r, g, b;
    };
    auto expectColours = [](const std::uint8_t* rgba, int w, int h, int tolerance) {
        const std::uint8_t* top = rgba + (static_cast<size_t>(h / 4) * w + w / 2) * 4;
        const std::uint8_t* bottom = rgba + (static_cast<size_t>(h * 3 / 4) * w + w / 2) * 4;
        for (auto [p, want] :
             {std::pair{top, Colour{250, 140, 20}}, std::pair{bottom, Colour{135, 206, 235}}}) {
            EXPECT_NEAR(p[0], want.r, tolerance);
            EXPECT_NEAR(p[1], want.g, tolerance);
            EXPECT_NEAR(p[2], want.b, tolerance);
        }
    };
    {
        MP4Recorder r(Small(folder / "shared.mp4"));
        for (int f = 0; f < 30; ++f)
            publish(r, f);
        r.FinishWriting();
        r.WaitUntilWritten();
        EXPECT_EQ(r.encodedFrames(), 30);
    }
    EXPECT_GE(pool.idleCount(), 1u) << "every buffer back once encoded";
    EXPECT_LE(pool.idleCount(), 8u);
    std::string error;
    auto decoder = VideoDecoder::Open(folder / "shared.mp4", 48000, 2, error);
    ASSERT_TRUE(decoder) << error;
    ASSERT_TRUE(decoder->DecodeTo(0.5));
    expectColours(decoder->FrameRGBA().data(), decoder->width(), decoder->height(), 12);

    JPGRecorder photo(folder / "shared.jpg");
    publish(photo, 0);
    auto task = photo.FinishWriting();
    photo.WaitUntilWritten();
    ASSERT_EQ(Outcome(task), (folder / "shared.jpg").string());
    auto picture = Texture2D::LoadFromFile(folder / "shared.jpg");
    ASSERT_TRUE(picture);
    expectColours(picture->pixels().data(), picture->width(), picture->height(), 8);
}

TEST(FrameBufferPoolTest, ABufferComesBackWhenItsLastHolderLetsGoEvenAfterThePoolIsGone) {
    auto pool = std::make_unique<FrameBufferPool>(2);
    auto a = pool->Take(100), b = pool->Take(100), c = pool->Take(50);
    EXPECT_NE(a->data(), b->data());
    EXPECT_EQ(c->size(), 50u);
    const auto* reused = a->data();
    a.reset();
    EXPECT_EQ(pool->idleCount(), 1u);
    EXPECT_EQ(pool->Take(100)->data(), reused);
    b.reset();
    c.reset();
    EXPECT_EQ(pool->idleCount(), 2u) << "keeps no more than asked";
    auto held = pool->Take(10);
    pool.reset();
    held.reset(); // frees without the pool
}

TEST_F(Recorders, AFullDiskOrAMissingFolderFailsTheRecordingWithItsReason) {
    MP4Recorder::SetWaitForEncoder(true);
    std::ofstream(folder / "file") << "x";
    struct Case {
        fs::path file;
        const char* reason;
    };
    for (const Case& c :
         {Case{"/dev/full", "No space left"}, Case{folder / "file" / "x.mp4", "cannot write"}}) {
        SCOPED_TRACE(c.file.string());
        MP4Recorder r(Small(c.file));
        Feed(r, 60);
        auto task = r.FinishWriting();
        r.WaitUntilWritten();
        EXPECT_NE(Outcome(task).find(c.reason), std::string::npos) << Outcome(task);
    }
    EXPECT_TRUE(fs::exists("/dev/full")) << "a device is never removed";

    WAVRecorder wav(48000, 2, folder / "file" / "x.wav");
    Feed(wav, 10);
    auto task = wav.FinishWriting();
    wav.WaitUntilWritten();
    EXPECT_EQ(Outcome(task).rfind("error: ", 0), 0u);
}

TEST_F(Recorders, AnAbandonedRecordingLeavesNoFileAndBadSettingsAreRefused) {
    {
        MP4Recorder r(Small(folder / "gone.mp4"));
        Feed(r, 5);
    }
    EXPECT_FALSE(fs::exists(folder / "gone.mp4"));
    auto s = Small(folder / "x.mp4");
    s.frameRate = 0;
    EXPECT_THROW(MP4Recorder{s}, ArgumentOutOfRangeException);
    EXPECT_THROW(WAVRecorder(48000, 0), ArgumentOutOfRangeException);
}

TEST(RealtimeClockTest, StampsFromItsCreationOnAnInjectedSource) {
    double now = 10;
    RealtimeClock clock([&] { return now; });
    EXPECT_EQ(clock.Timestamp(), 0);
    now = 12.5;
    EXPECT_EQ(clock.Timestamp(), 2.5);
}
