// The recorders alone: what a slow encoder, a full disk and an unwritable
// folder do to a recording.
#include "platform/core/Errors.h"
#include "platform/media/MP4Recorder.h"
#include "platform/media/RealtimeClock.h"
#include "platform/media/WAVRecorder.h"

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
            sound[2 * i] = sound[2 * i + 1] = static_cast<float>(std::sin(2 * std::numbers::pi * 440 * i / 48000.0));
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

TEST_F(Recorders, AFullDiskOrAMissingFolderFailsTheRecordingWithItsReason) {
    MP4Recorder::SetWaitForEncoder(true);
    std::ofstream(folder / "file") << "x";
    struct Case {
        fs::path file;
        const char* reason;
    };
    for (const Case& c : {Case{"/dev/full", "No space left"}, Case{folder / "file" / "x.mp4", "cannot write"}}) {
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
