// The screen recorders on a headless scene, read back by ffprobe and ffmpeg.
#include "RecordingFixture.h"

#include "app/recording/JPGReplayCam.h"
#include "app/recording/MixerAudio.h"
#include "app/recording/Record.h"
#include "app/recording/ReplayCam.h"
#include "app/recording/ReplayCam1.h"
#include "app/recording/ReplayCam2.h"
#include "app/recording/ReplayCam3.h"

#include "platform/core/AtomicFile.h"

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>

using namespace RecordingTesting;

namespace {

// The picture recorded for a drawn frame: the best match among its
// neighbours is the frame itself (or one beside it), and close to it.
void ExpectPicturesFollowTheScene(const std::vector<std::vector<std::uint8_t>>& recorded,
                                  const std::vector<std::vector<std::uint8_t>>& drawn) {
    // Up to two drawn frames may be missing from the recording: 90 drawn ones need at least 88
    // pictures. The subtraction is unsigned, so callers must have drawn two frames or more.
    ASSERT_GE(recorded.size(), drawn.size() - 2);
    for (size_t at : {size_t{10}, recorded.size() / 2, recorded.size() - 5}) {
        size_t best = 0;
        double bestDiff = 1e9;
        // Compares with the six frames before and the five after, so picture 10 is held against
        // frames 4 to 15. The test on "at" keeps the unsigned subtraction from wrapping below
        // zero.
        for (size_t d = at > 6 ? at - 6 : 0; d < std::min(drawn.size(), at + 6); ++d) {
            double diff = RecordingFixture::MeanDifference(recorded[at], drawn[d]);
            if (diff < bestDiff) bestDiff = diff, best = d;
        }
        // Both indices become signed first, because the difference of two size_t values would wrap
        // when the best match lies before the picture.
        EXPECT_LE(std::abs(static_cast<long>(best) - static_cast<long>(at)), 1)
            << "picture " << at << " diff " << bestDiff << " vs own "
            << RecordingFixture::MeanDifference(recorded[at], drawn[at]);
        // The nearest match alone proves little: among equally wrong pictures one still wins. This
        // bound demands that the winner also looks like the frame.
        EXPECT_LT(bestDiff, 6.0) << "picture " << at;
    }
}

void ExpectSound(const fs::path& file, double hz) {
    auto sound = DecodeSound(file, 48000);
    // More than two seconds must be there, which also keeps the slice below in range: it ends at
    // sample 72000 of at least 96001.
    ASSERT_GT(sound.size(), 48000u * 2);
    // One second of sound, from 0.5 s to 1.5 s, so that whatever happens at the start or end of a
    // recording does not count.
    std::vector<float> middle(sound.begin() + 24000, sound.begin() + 24000 + 48000);
    // Loudness is checked apart from pitch, since a recording that is almost silent could still
    // have a dominant frequency.
    EXPECT_GT(Rms(middle), 0.05);
    EXPECT_NEAR(DominantFrequency(middle, 48000), hz, 3);
}

} // namespace

TEST_F(RecordingFixture, ReplayCam1RecordsThreeSecondsOfPictureAndSoundAsH264AndAac) {
    auto* cam = Recorder<ReplayCam1>("Recorder");
    tone->Play();
    cam->StartRecording();
    Frames(90);
    Stop(cam);
    // Asserted rather than expected: the checks below read the file, and without a result they
    // would only add noise. The log is printed because it holds the recorder's own reason.
    ASSERT_EQ(Path(), Result().string()) << log.All();
    EXPECT_EQ(SharePath(), Result().string());
    EXPECT_TRUE(log.Contains("false")) << "no earlier result";

    auto probe = ProbeFile(Result());
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.video.value("codec_name", ""), "h264");
    EXPECT_EQ(probe.video.value("width", 0), 1920);
    EXPECT_EQ(probe.video.value("height", 0), 1080);
    EXPECT_EQ(probe.video.value("r_frame_rate", ""), "30/1");
    EXPECT_EQ(probe.audio.value("codec_name", ""), "aac");
    EXPECT_EQ(probe.audio.value("sample_rate", ""), "48000");
    EXPECT_EQ(probe.audio.value("channels", 0), 2);
    // 90 frames at 30 per second make 3.0 seconds; the tolerance is six frames.
    EXPECT_NEAR(probe.duration, 3.0, 0.2);

    ExpectPicturesFollowTheScene(DecodePictures(Result(), thumbW, thumbH), drawn);
    ExpectSound(Result(), toneHz);
}

TEST_F(RecordingFixture, ReplayCam2WritesTheSceneSoundAsWavUnderTheVideoName) {
    auto* cam = Recorder<ReplayCam2>("Recorder");
    tone->Play();
    cam->StartRecording();
    Frames(90);
    Stop(cam);
    ASSERT_EQ(Path(), Result().string()) << log.All();
    // The file name is the same as for a video, so the format has to be told from the content:
    // first the leading four bytes, then what ffprobe finds.
    std::ifstream in(Result(), std::ios::binary);
    char riff[4] = {};
    in.read(riff, 4);
    EXPECT_EQ(std::string(riff, 4), "RIFF");
    auto probe = ProbeFile(Result());
    // The probe leaves the video entry null when the file has no such stream, which is what sets
    // this recorder apart from the others.
    EXPECT_TRUE(probe.video.is_null());
    EXPECT_EQ(probe.audio.value("codec_name", ""), "pcm_s16le");
    EXPECT_NEAR(probe.duration, 3.0, 0.1);
    ExpectSound(Result(), toneHz);
}

TEST_F(RecordingFixture, VoiceRecordersTakeTheMicrophoneUnheardAndReplayCam3SharesTheResult) {
    auto* cam3 = Recorder<ReplayCam3>("Voice3");
    tone->Play();
    cam3->StartRecording();
    // Fetched only after the start, and kept in a local so that the same source can be checked
    // again once recording has stopped.
    auto* voice = cam3->microphoneSource.Get();
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->mute) << "the learner must not hear their own voice while recording";
    Frames(90);
    Stop(cam3);
    EXPECT_FALSE(voice->mute);
    ASSERT_EQ(Path(), Result().string()) << log.All();
    // Comparing the whole list shows that the result was shared exactly once, not merely that it
    // was shared.
    EXPECT_EQ(Okavel::ShareSheet::Requests(), std::vector<std::string>{Result().string()});
    auto probe = ProbeFile(Result());
    EXPECT_EQ(probe.video.value("codec_name", ""), "h264");
    EXPECT_EQ(probe.audio.value("channels", 0), 2);
    EXPECT_NEAR(probe.duration, 3.0, 0.25);
    ExpectSound(Result(), voiceHz); // the voice, not the tone the scene plays
    ExpectPicturesFollowTheScene(DecodePictures(Result(), thumbW, thumbH), drawn);

    // ReplayCam: as long as "secondsInt" says, logged, not shared.
    machine->Variables().SetInt("secondsInt", 5);
    // The recording lasts three seconds, less than the five set in "secondsInt", so that limit
    // must not cut the voice short here.
    auto* cam = Recorder<ReplayCam>("Voice");
    drawn.clear();
    cam->StartRecording();
    Frames(90);
    Stop(cam);
    EXPECT_TRUE(log.Contains("Saved recording to: ")) << log.All();
    EXPECT_TRUE(log.Contains("true")) << "the earlier result was there";
    // The one request is still that of the ReplayCam3 part above; this recorder has added none.
    EXPECT_EQ(Okavel::ShareSheet::Requests().size(), 1u);
    ExpectSound(Result(), voiceHz);
}

TEST_F(RecordingFixture, TwoRecordingsLeaveOneResultHoldingTheSecond) {
    auto* cam = Recorder<ReplayCam1>("Recorder");
    cam->StartRecording();
    Frames(60);
    Stop(cam);
    // Probed before the second start, because the second recording ends up under the same name and
    // replaces this file.
    auto first = ProbeFile(Result());
    cam->StartRecording();
    Frames(30);
    Stop(cam);
    auto second = ProbeFile(Result());
    EXPECT_NEAR(first.duration, 2.0, 0.2);
    EXPECT_NEAR(second.duration, 1.0, 0.2);
    // An exact list, so a working file left behind by either recording fails the test as well.
    EXPECT_EQ(DataFiles(), std::vector<std::string>{"Okavelvideo.mp4"});
}

namespace {
// A real recorder whose finished file is handed on only when the test says: an
// encoder that takes longer over a long recording than the next over a short one.
class HeldBack : public Okavel::MediaRecorder {
public:
    // Shares ownership of the real recorder, which therefore lives on after the component's own
    // pointer has been replaced by this wrapper.
    explicit HeldBack(std::shared_ptr<Okavel::MediaRecorder> real) : _real(std::move(real)) {}
    void CommitFrame(const std::uint8_t* rgba, int w, int h, int pitch, double t) override {
        _real->CommitFrame(rgba, w, h, pitch, t);
    }
    void CommitSamples(const float* s, int frames, double t) override { _real->CommitSamples(s, frames, t); }
    // Starts the real finishing at once but returns a different task, which stays pending until
    // Release. To the component the encoder still seems busy, although the file may long be
    // written.
    Okavel::Task<std::string> FinishWriting() override {
        _written = _real->FinishWriting();
        return _handedOn;
    }
    // Waits for the real file only and does not complete the task handed out, so a caller can wait
    // here without hanging on Release.
    void WaitUntilWritten() override { _real->WaitUntilWritten(); }
    int sampleRate() const override { return _real->sampleRate(); }
    int channelCount() const override { return _real->channelCount(); }
    // Call it after FinishWriting, which is what fills _written. It waits for the real recorder,
    // then passes its result on to whoever holds the pending task.
    void Release() {
        _real->WaitUntilWritten();
        _handedOn.SetValue(_written.Get());
    }

private:
    std::shared_ptr<Okavel::MediaRecorder> _real;
    // The first is the real recorder's task, the second the one the component was given; Release
    // is the link between them.
    Okavel::Task<std::string> _written, _handedOn;
};
} // namespace

TEST_F(RecordingFixture, AnOlderRecordingThatFinishesAfterTheNewerOneIsLetGo) {
    auto* cam = Recorder<ReplayCam1>("Recorder");
    cam->StartRecording();
    Frames(60);
    // Swapped in while recording, after 60 frames have gone straight to the real recorder. What
    // matters is that it is in place before Stop, so that FinishWriting goes through it.
    auto held = std::make_shared<HeldBack>(cam->recorder);
    cam->recorder = held;
    Stop(cam);
    cam->StartRecording(); // while the older one is still finishing
    Frames(15);
    Stop(cam);
    // Only the newer recording has been reported so far; the older one's task is still pending.
    EXPECT_EQ(cam->savedCount(), 1);
    held->Release();
    // Steps the engine after the release, so that the component gets its chance to react to the
    // late result before anything is checked.
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);
    // The newer recording is 15 frames, 0.5 seconds, and the older one 2 seconds, so the length
    // tells which of them holds the name.
    EXPECT_NEAR(ProbeFile(Result()).duration, 15 / 30.0, 0.1) << "the newest recording is the result";
    EXPECT_EQ(cam->savedCount(), 1);
    // Letting the older recording go counts neither as saved nor as failed.
    EXPECT_EQ(cam->failedCount(), 0);
    EXPECT_EQ(DataFiles(), std::vector<std::string>{"Okavelvideo.mp4"});
    EXPECT_TRUE(log.Contains("this older one is let go")) << log.All();
}

TEST_F(RecordingFixture, ReplayCamWithoutSecondsIntHearsTheVoiceToTheEndOfTheVideo) {
    auto* cam = Recorder<ReplayCam>("Voice"); // the state machine has no "secondsInt"
    cam->StartRecording();
    Frames(120);
    Stop(cam);
    ASSERT_EQ(Path(), Result().string()) << log.All();
    auto sound = DecodeSound(Result(), 16000);
    ASSERT_GT(sound.size(), 16000u * 3);
    // Skips the first three seconds, 48000 samples, and the last tenth of a second, 1600. Of a
    // full four seconds, samples 48000 to 62399 remain, so a voice that stopped early shows up as
    // silence.
    const std::vector<float> last(sound.begin() + 16000 * 3, sound.end() - 1600);
    EXPECT_GT(Rms(last), 0.1) << "the fourth second is silent";
    EXPECT_NEAR(DominantFrequency(last, 16000), voiceHz, 3);
}

TEST_F(RecordingFixture, APictureOfAnotherShapeIsBoxedNotSquashed) {
    struct Case {
        int width, height;
        bool bars_at_sides; // pillar-box; else letter-box
    };
    // The video is 16:9, about 1.78. The first two shapes are narrower, 1.6 and 0.8, and get bars
    // at the sides; the last, 2.4, is wider and gets them above and below.
    for (const Case c : {Case{1280, 800, true}, Case{1080, 1350, true}, Case{2400, 1000, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Okavel::OffscreenFrameSource shape{c.width, c.height};
        auto* cam = Recorder<ReplayCam1>("Boxed" + std::to_string(c.width));
        cam->StartRecording();
        // Steps and draws by hand instead of calling Frames, because the picture must come from
        // the source of this case's size.
        for (int i = 0; i < 10; ++i) {
            engine.Step(1.0 / 30);
            shape.RenderFrame();
        }
        Stop(cam);
        auto pictures = DecodePictures(Result(), 192, 108);
        ASSERT_FALSE(pictures.empty()) << log.All();
        const auto& p = pictures.back();
        // Finds a pixel in rows of 192 with three bytes each. Since 192 by 108 is a tenth of 1920
        // by 1080, the box keeps its proportions.
        auto at = [&](int x, int y) { return &p[(static_cast<size_t>(y) * 192 + x) * 3]; };
        auto dark = [](const std::uint8_t* px) { return px[0] < 24 && px[1] < 24 && px[2] < 24; };
        // The sky-blue background where the picture is, black where the box is.
        EXPECT_FALSE(dark(at(96, 54)));
        // Two columns from the edge lies inside even the narrowest side bar, 9.6 columns for
        // 1280x800. The row check below works alike: 2400x1000 fills 80 of 108 rows, leaving bars
        // of 14.
        EXPECT_EQ(dark(at(2, 54)), c.bars_at_sides);
        EXPECT_EQ(dark(at(96, 2)), !c.bars_at_sides);
        if (c.width == 1280) {
            // At full height the picture is 172.8 columns wide, which leaves 9.6 on each side.
            // Column 9 straddles that edge and so still holds some sky; a bar one column wider
            // would turn it black.
            EXPECT_FALSE(dark(at(192 * 5 / 100, 54))) << "16:10 in 16:9: 5 % bars";
        }
    }
}

TEST_F(RecordingFixture, StopWithoutStartWritesNothingAndChangesNothing) {
    // A marker value: if it is still there at the end, no recorder has written the variable.
    machine->Variables().SetString("Path", "before");
    auto cams = std::make_tuple(Recorder<ReplayCam>("A"), Recorder<ReplayCam1>("B"),
                                Recorder<ReplayCam2>("C"), Recorder<ReplayCam3>("D"), Recorder<Record>("E"));
    // The five recorders have different types, so they sit in a tuple and the fold calls
    // StopRecording on each in turn.
    std::apply([](auto*... c) { (c->StopRecording(), ...); }, cams);
    engine.Step(1.0 / 30);
    EXPECT_EQ(Path(), "before");
    EXPECT_EQ(SharePath(), "");
    EXPECT_TRUE(DataFiles().empty());
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Error, "StopRecording without a recording")) << log.All();
}

TEST_F(RecordingFixture, ARecorderThatCannotWriteLogsAndLeavesTheVariables) {
    // The data folder is a file: nothing can be created under it (root or not).
    auto* cam = Recorder<ReplayCam1>("Recorder");
    // The recorder is created first and the folder replaced afterwards, so the failure falls into
    // the recording and not into the setup.
    fs::remove_all(data);
    std::ofstream(data) << "not a folder";
    machine->Variables().SetString("Path", "before");
    cam->StartRecording();
    Frames(10);
    Stop(cam);
    EXPECT_EQ(Path(), "before");
    EXPECT_EQ(SharePath(), "");
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Error, "the recording could not be written")) << log.All();
    fs::remove(data);
    fs::create_directories(data);
}

TEST_F(RecordingFixture, RecordStopsItselfAfterItsSecondsAt1280By720) {
    auto* rec = Recorder<Record>("Recorder");
    rec->videoseconds = 1;
    rec->StartRecording();
    // Keeps the recorder alive and within reach, since the component stops by itself during Frames
    // and may no longer hold it afterwards.
    auto running = rec->recorder;
    // 45 frames are 1.5 seconds, half a second past the limit. A length near 1.0 below therefore
    // shows that the component stopped, not the test.
    Frames(45);
    EXPECT_FALSE(rec->IsRecording());
    running->WaitUntilWritten();
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);
    auto probe = ProbeFile(Result());
    EXPECT_EQ(probe.video.value("width", 0), 1280);
    EXPECT_EQ(probe.video.value("height", 0), 720);
    EXPECT_NEAR(probe.duration, 1.0, 0.15);
}

TEST_F(RecordingFixture, MixerAudioClosesItsGroupWhileRecording) {
    auto mixer = Okavel::AudioMixer::Create("Record");
    mixer->AddGroup("Music");
    mixer->ExposeParameter("close", "Music", 0);
    auto* m = engine.CreateObject("Mixer")->AddComponent<MixerAudio>();
    m->recordClose = mixer;
    engine.Step(1.0 / 30);
    float db = 0;
    // The first entry makes no call and reads what the component has set by itself: 5, not the 0
    // the parameter was exposed with. Starting then lowers it to -80 and stopping brings back 5.
    for (auto [call, want] : {std::pair<void (MixerAudio::*)(), float>{nullptr, 5.0f},
                              {&MixerAudio::StartRecording, -80.0f},
                              {&MixerAudio::StopRecording, 5.0f}}) {
        if (call) (m->*call)();
        ASSERT_TRUE(mixer->GetFloat("close", db));
        EXPECT_EQ(db, want);
    }
}

// Run only as the child of the test below, which kills it mid-recording.
TEST_F(RecordingFixture, ChildRecordsUntilKilled) {
    // In a normal run of the whole suite this test skips itself, as it would otherwise record for
    // 100000 frames.
    if (!std::getenv("OKAVEL_RECORDING_CHILD_DATA")) GTEST_SKIP() << "only as a child";
    auto* cam = Recorder<ReplayCam1>("Recorder");
    cam->StartRecording();
    Frames(20);
    std::printf("recording\n");
    // Standard output is a pipe here and thus buffered in blocks; without the flush the parent
    // would wait for a line that is still in this process.
    std::fflush(stdout);
    Frames(100000);
}

TEST_F(RecordingFixture, KilledMidRecordingTheEarlierResultStaysWhole) {
    auto* cam = Recorder<ReplayCam1>("Recorder");
    cam->StartRecording();
    Frames(30);
    Stop(cam);
    // Keeps the bytes themselves, so that even a small change to the earlier result is noticed
    // after the kill.
    const std::string before = Okavel::AtomicFile::Read(Result());

    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    pid_t child = ::fork();
    // The child sends its output into the pipe and starts this same program again with only the
    // test above selected. The environment variable passes on the data folder, so both processes
    // work on the same result. Exit code 127 is reached only if the start fails.
    if (child == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::setenv("OKAVEL_RECORDING_CHILD_DATA", data.c_str(), 1);
        ::execl("/proc/self/exe", "child", "--gtest_filter=RecordingFixture.ChildRecordsUntilKilled",
                nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    // Past the test runner's own lines, to the child's word that it is recording.
    FILE* from = ::fdopen(out[0], "r");
    char line[256] = {};
    bool recording = false;
    // If the child ends early, fgets returns null and the loop ends, which works because the
    // parent has closed its own writing end of the pipe.
    while (!recording && std::fgets(line, sizeof line, from))
        recording = std::string(line) == "recording\n";
    ASSERT_TRUE(recording) << "the child did not start recording";
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::fclose(from);
    // Proves that the child died by a signal while recording, rather than having finished or given
    // up by itself.
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(Okavel::AtomicFile::Read(Result()), before);
    EXPECT_EQ(DataFiles().size(), 2u) << "the cut recording is left beside the result";
    // The next recording clears what the killed one left.
    cam->StartRecording();
    Frames(10);
    Stop(cam);
    EXPECT_EQ(DataFiles(), std::vector<std::string>{"Okavelvideo.mp4"});
    // Ten frames, a third of a second: the result is now the new recording and not the earlier one
    // of a full second.
    EXPECT_NEAR(ProbeFile(Result()).duration, 10 / 30.0, 0.1);
}

TEST_F(RecordingFixture, APhotoIsTheFrameDrawnAfterStartingAndReplacesTheLastOne) {
    auto* cam = Recorder<JPGReplayCam>("Photo");
    cam->screenname = "Snap";
    for (int shot = 0; shot < 2; ++shot) {
        cam->StartRecording();
        // 3 frames for the first photo and 23 for the second.
        Frames(3 + shot * 20); // the ball has moved on by the second photo
        Stop(cam);
        ASSERT_EQ(Path(), (data / "Snap.jpg").string()) << log.All();
        auto picture = Okavel::Texture2D::LoadFromFile(data / "Snap.jpg");
        ASSERT_TRUE(picture);
        // The row length is 1920 * 4 bytes, four for each pixel. The saved picture is shrunk to a
        // thumbnail before it is compared with the drawn one.
        EXPECT_LT(MeanDifference(Thumbnail(picture->pixels().data(), 1920 * 4, 1920, 1080), drawn.back()), 4)
            << "photo " << shot;
    }
    EXPECT_EQ(SharePath(), Path());
    EXPECT_EQ(DataFiles(), std::vector<std::string>{"Snap.jpg"});
    EXPECT_EQ(cam->savedCount(), 2);
}

TEST_F(RecordingFixture, APhotoNameIsAFileOfTheDataFolderOrNothing) {
    struct Case {
        std::string screenname, file;
    };
    // An ending of .jpg or .jpeg is kept, in capitals too; other names get .jpg added, so
    // "photo.png" becomes "photo.png.jpg". Empty names, ".." and names with either kind of slash
    // give an empty path.
    for (const Case& c :
         {Case{"Okavelscreen.jpg", "Okavelscreen.jpg"}, Case{"shot", "shot.jpg"},
          Case{"Shot.JPEG", "Shot.JPEG"}, Case{"photo.png", "photo.png.jpg"}, Case{"", ""}, Case{"..", ""},
          Case{"../outside.jpg", ""}, Case{"a/b.jpg", ""}, Case{"a\\b.jpg", ""}}) {
        auto file = JPGReplayCam::PictureFile(c.screenname);
        // An empty expectation must stand for an empty path, as joining it to the folder would
        // give the folder itself.
        EXPECT_EQ(file, c.file.empty() ? fs::path() : fs::path(data.string() + "/" + c.file)) << c.screenname;
    }
    auto* cam = Recorder<JPGReplayCam>("Photo");
    cam->screenname = "../outside";
    cam->TakePicture();
    EXPECT_FALSE(cam->IsRecording());
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Error, "is not a file name for the picture")) << log.All();
}

TEST_F(RecordingFixture, APhotoWithoutADrawnFrameOrAWritableFolderFailsAndChangesNothing) {
    machine->Variables().SetString("Path", "before");
    auto* cam = Recorder<JPGReplayCam>("Photo");
    cam->TakePicture(); // nothing draws the screen
    // Held separately so that the test can still wait for this recorder after the component has
    // given up on it.
    auto running = cam->recorder;
    // At most 40 steps, about 1.3 seconds, and fewer if the component gives up sooner. Only the
    // engine is stepped, so no picture ever arrives.
    for (int i = 0; i < 40 && cam->IsRecording(); ++i)
        engine.Step(1.0 / 30);
    EXPECT_FALSE(cam->IsRecording()) << "gave up after frameTimeout";
    running->WaitUntilWritten();
    engine.Step(1.0 / 30);
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Error, "no picture was drawn")) << log.All();

    fs::remove_all(data);
    std::ofstream(data) << "not a folder";
    cam->TakePicture();
    running = cam->recorder;
    Frame();
    engine.Step(1.0 / 30);
    // The pointer may be null, as the attempt can already fail on the unusable folder before there
    // is a recorder to wait for.
    if (running) running->WaitUntilWritten();
    engine.Step(1.0 / 30);
    // One failure for the photo without a frame and one for the folder that cannot be written.
    EXPECT_EQ(cam->failedCount(), 2);
    EXPECT_EQ(Path(), "before");
    EXPECT_EQ(SharePath(), "");
    fs::remove(data);
    fs::create_directories(data);
}
