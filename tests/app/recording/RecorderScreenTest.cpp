// The recorder screen as a child uses it: tap 錄影, talk, tap 停止, tap 播放;
// tap 拍照 and see the photo on the screen, tap 分享; see themself in the
// camera window, or the no-camera sign on a machine without one.
#include "RecordingFixture.h"

#include "tests/support/FakeCamera.h"

#include "app/recording/RecorderScreen.h"

#include "platform/core/AtomicFile.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/media/WebCam.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

#include <csignal>
#include <sys/resource.h>

using namespace RecordingTesting;

namespace {

fs::path ScreenContent() {
    const char* source = std::getenv("OKAVEL_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content" / "recorder";
}

// Layout at 1920 x 1080 is one unit a pixel; y counts from the bottom.
void Tap(Okavel::Engine& engine, Okavel::Vector2 at) {
    Okavel::Input::PressPointer(at);
    engine.Step(1.0 / 30);
    Okavel::Input::ReleasePointer(at);
    engine.Step(1.0 / 30);
}

struct Pixel {
    int r, g, b;
};

// Layout coordinates (from the bottom) to the drawn picture's pixel.
Pixel PixelAt(const Okavel::OffscreenFrameSource& screen, Okavel::Vector2 at) {
    const int x = static_cast<int>(at.x), y = screen.height() - 1 - static_cast<int>(at.y);
    const std::uint8_t* p =
        screen.pixels() + static_cast<size_t>(y) * screen.pitch() + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2]};
}

int Distance(Pixel a, Pixel b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class RecorderScreenFixture : public RecordingFixture {
protected:
    void OpenScreen() {
        Okavel::Resources::SetRoot(ScreenContent());
        engine.SetContentRoot(ScreenContent());
        ASSERT_TRUE(engine.LoadSceneNow("Recorder"));
        ball = nullptr; // the stage scene is gone
        engine.Step(1.0 / 30);
        screen.RenderFrame(); // the screen takes the picture's size
    }

    std::string Status() { return engine.Find("Canvas/Status")->GetComponent<Okavel::Text>()->text; }
    ReplayCam* Cam() { return engine.Find("Recorder")->GetComponent<ReplayCam>(); }
    // Found through the screen: a hidden object is not found by its path.
    bool NoMicrophoneShown() {
        auto& sign = engine.Find("RecorderScreen")->GetComponent<RecorderScreen>()->noMicrophoneSign;
        return sign && sign->activeInHierarchy();
    }
    // Frames drawn as the screen shows them, so the recorder gets pictures.
    void Drawn(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step(1.0 / 30);
            screen.RenderFrame();
        }
    }
    // 錄影, n drawn frames, 停止; the file done and put in place (or not).
    void RecordFor(int n) {
        Tap(engine, record);
        Drawn(n);
        auto running = Cam()->recorder;
        Tap(engine, record);
        if (running) running->WaitUntilWritten();
        engine.Step(1.0 / 30);
        engine.Step(1.0 / 30);
    }
    // Files of the data folder other than the store.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(data))
            if (e.path().filename().string().ends_with(".tmp")) names.push_back(e.path().filename().string());
        return names;
    }

    const Okavel::Vector2 record{960 - 380, 540 - 420}, play{960, 540 - 420}, share{960 + 380, 540 - 420},
        photo{960 + 760, 540 - 420};
    // The camera window's picture: 240 x 320 about this point.
    const Okavel::Vector2 webcam{960 + 760, 540 - 10 - 14};
};


// Other accounts on the machine see neither the child's video nor the photo,
// nor the folder that holds them.
TEST_F(RecorderScreenFixture, TheChildsVideoAndPhotoAreThisAccountsAlone) {
    const auto others = fs::perms::group_all | fs::perms::others_all;
    OpenScreen();
    Tap(engine, record);
    auto* cam = engine.Find("Recorder")->GetComponent<ReplayCam>();
    ASSERT_TRUE(cam->IsRecording()) << log.All();
    for (int i = 0; i < 30; ++i) {
        engine.Step(1.0 / 30);
        screen.RenderFrame();
    }
    auto running = cam->recorder;
    Tap(engine, record);
    running->WaitUntilWritten();
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);
    ASSERT_TRUE(fs::exists(Result())) << log.All();

    Tap(engine, photo);
    auto* camera = engine.Find("Photo")->GetComponent<JPGReplayCam>();
    auto taking = camera->recorder;
    screen.RenderFrame();
    engine.Step(1.0 / 30);
    ASSERT_TRUE(taking);
    taking->WaitUntilWritten();
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);
    ASSERT_TRUE(fs::exists(data / "Okavelphoto.jpg")) << log.All();

    for (const fs::path& path : {data, Result(), data / "Okavelphoto.jpg"})
        EXPECT_EQ(fs::status(path).permissions() & others, fs::perms::none) << path;
}

// A photo name the recorder refuses (it would name a place outside the data
// folder) leaves no file, and the child is told the photo was not taken.
TEST_F(RecorderScreenFixture, ARefusedPhotoNameTellsTheChildThePhotoWasNotTaken) {
    OpenScreen();
    engine.Find("Photo")->GetComponent<JPGReplayCam>()->screenname = "../Okavelphoto";
    Tap(engine, photo);
    EXPECT_EQ(Status(), "照片沒拍成，再試一次");
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Error, "is not a file name for the picture")) << log.All();
    EXPECT_FALSE(fs::exists(data.parent_path() / "Okavelphoto.jpg"));
}

} // namespace

TEST_F(RecorderScreenFixture, TheRecorderScreenRecordsTheVoiceShowsTheSecondsAndPlaysItBack) {
    OpenScreen();
    auto* label = engine.Find("Canvas/Record/Label")->GetComponent<Okavel::Text>();
    EXPECT_EQ(label->text, "錄影");
    const Okavel::Vector2 record{960 - 380, 540 - 420}, play{960, 540 - 420};

    Tap(engine, record);
    auto* cam = engine.Find("Recorder")->GetComponent<ReplayCam>();
    ASSERT_TRUE(cam->IsRecording()) << log.All();
    for (int i = 0; i < 60; ++i) {
        engine.Step(1.0 / 30);
        screen.RenderFrame();
    }
    EXPECT_EQ(label->text, "停止 2 / 30 秒");
    auto running = cam->recorder;
    Tap(engine, record);
    running->WaitUntilWritten();
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);
    EXPECT_EQ(label->text, "錄影");
    EXPECT_EQ(SharePath(), Result().string()) << log.All();
    EXPECT_NEAR(ProbeFile(Result()).duration, 2.0, 0.25);

    screen.RenderFrame();
    Tap(engine, play);
    auto* player = engine.Find("Canvas/Screen/Playback")->GetComponent<Okavel::VideoPlayer>();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(Status(), "播放中");
    // The video is seen on the screen, not behind a clear image.
    for (int i = 0; i < 10; ++i) {
        engine.Step(1.0 / 30);
        screen.RenderFrame();
    }
    EXPECT_GT(Distance(PixelAt(screen, {960 + 40, 540 + 40}), {0x26, 0x32, 0x38}), 40)
        << "still the empty screen";
}

TEST_F(RecorderScreenFixture, APhotoOfTheScreenIsShownOnTheScreenAndShared) {
    OpenScreen();
    // The screen's top-left corner, dark while empty.
    const Okavel::Vector2 corner{960 + 40 - 510 + 20, 540 + 40 + 290 - 20};
    EXPECT_LT(Distance(PixelAt(screen, corner), {0x26, 0x32, 0x38}), 8);
    const auto sky = PixelAt(screen, {38, 1080 - 38});

    Tap(engine, photo);
    auto* camera = engine.Find("Photo")->GetComponent<JPGReplayCam>();
    ASSERT_TRUE(camera->IsRecording()) << log.All();
    auto running = camera->recorder;
    screen.RenderFrame();
    const auto taken = Thumbnail(screen.pixels(), screen.pitch(), screen.width(), screen.height());
    engine.Step(1.0 / 30);
    EXPECT_FALSE(camera->IsRecording()) << "one drawn frame is the photo";
    running->WaitUntilWritten();
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);

    const fs::path file = data / "Okavelphoto.jpg";
    EXPECT_EQ(SharePath(), file.string()) << log.All();
    EXPECT_EQ(engine.Find("Photo")->GetComponent<Okavel::StateMachine>()->Variables().GetString("Path"),
              file.string());
    EXPECT_EQ(Status(), "照片拍好囉！按「分享」送給家人");
    auto picture = Okavel::Texture2D::LoadFromFile(file);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), 1920);
    EXPECT_LT(MeanDifference(Thumbnail(picture->pixels().data(), 1920 * 4, 1920, 1080), taken), 4);

    screen.RenderFrame();
    EXPECT_LT(Distance(PixelAt(screen, corner), sky), 24) << "the photo's sky fills the screen's corner";
    if (const char* shot = std::getenv("OKAVEL_RECORDER_PHOTO_SCREENSHOT")) {
        EXPECT_TRUE(Okavel::RenderToPng(1920, 1080, shot));
    }

    Tap(engine, share);
    ASSERT_FALSE(Okavel::ShareSheet::Requests().empty());
    EXPECT_NE(Okavel::ShareSheet::Requests().back().find("Okavelphoto.jpg"), std::string::npos);
    // The video button still means the video: there is none yet.
    Tap(engine, play);
    EXPECT_EQ(Status(), "還沒有影片，先按「錄影」");
}

TEST_F(RecorderScreenFixture, TheCameraWindowShowsTheChildMirroredOrTheNoCameraSign) {
    // The grown-up allows the camera when the screen asks.
    static_cast<Okavel::HeadlessDevice&>(Okavel::Device::Current())
        .GrantPermission("android.permission.CAMERA");
    OpenScreen(); // this machine: no camera
    engine.Step(1.0 / 30);
    EXPECT_TRUE(log.Contains("No camera detected")) << log.All();
    EXPECT_TRUE(engine.Find("Recorder")->GetComponent<ReplayCam>()->noCameraSign->activeSelf());
    EXPECT_FALSE(engine.Find("Canvas/Webcam/Preview")->GetComponent<Okavel::RawImage>()->enabled());

    auto camera = std::make_shared<Okavel::Testing::FakeCamera>();
    Okavel::WebCam::SetBackend(std::make_shared<Okavel::Testing::FakeCamera::Backend>(camera));
    OpenScreen();
    engine.Step(1.0 / 30);
    auto* cam = engine.Find("Recorder")->GetComponent<ReplayCam>();
    ASSERT_TRUE(cam->PreviewRunning()) << log.All();
    EXPECT_TRUE(cam->noCameraSign->activeSelf()) << "until the first picture";
    camera->Deliver(camera->Yuyv({230, 60, 50}, {40, 90, 220}));
    ASSERT_TRUE(cam->webcam()->WaitForFrame(std::chrono::seconds(5)));
    engine.Step(1.0 / 30);
    screen.RenderFrame();
    EXPECT_FALSE(cam->noCameraSign->activeSelf());
    // Mirrored: the camera's left (red) is on the child's right.
    EXPECT_LT(Distance(PixelAt(screen, {webcam.x + 80, webcam.y}), {230, 60, 50}), 12);
    EXPECT_LT(Distance(PixelAt(screen, {webcam.x - 80, webcam.y}), {40, 90, 220}), 12);

    if (const char* shot = std::getenv("OKAVEL_RECORDER_CAMERA_SCREENSHOT")) {
        // A friendlier face in the camera for the picture: the bear on a sunny wall.
        auto bear = Okavel::Texture2D::LoadFromFile(ScreenContent() / "sprites" / "Bear.svg");
        ASSERT_TRUE(bear);
        camera->Deliver(camera->Yuyv([&](int x, int y) {
            // The bear fills the middle of the camera's picture; what is around it is the wall.
            const int bx = (x - 140) * bear->width() / 360, by = (y - 40) * bear->height() / 420;
            Okavel::Testing::Rgb wall{255, 236, 179};
            if (bx < 0 || by < 0 || bx >= bear->width() || by >= bear->height()) return wall;
            const std::uint8_t* p = &bear->pixels()[(static_cast<size_t>(by) * bear->width() + bx) * 4];
            auto mix = [&](int c, int w) { return (c * p[3] + w * (255 - p[3])) / 255; };
            return Okavel::Testing::Rgb{mix(p[0], wall.r), mix(p[1], wall.g), mix(p[2], wall.b)};
        }));
        ASSERT_TRUE(cam->webcam()->WaitForFrame(std::chrono::seconds(5)));
        engine.Step(1.0 / 30);
        EXPECT_TRUE(Okavel::RenderToPng(1920, 1080, shot));
    }

    camera->Fail("unplugged");
    for (int i = 0; i < 100 && cam->PreviewRunning(); ++i) {
        cam->webcam()->WaitForFrame(std::chrono::milliseconds(50));
        engine.Step(1.0 / 30);
    }
    EXPECT_TRUE(
        log.Contains(Okavel::LogLevel::Error, "ReplayCam: the camera stopped: fake-camera: unplugged"))
        << log.All();
    EXPECT_TRUE(cam->noCameraSign->activeSelf());
}

TEST_F(RecorderScreenFixture, StopStartStopKeepsTheNewestRecordingWhicheverFinishesLast) {
    OpenScreen();
    for (int round = 0; round < 3; ++round) {
        // A long recording, and at once a short one while the long one is still finishing.
        Tap(engine, record);
        Drawn(150);
        auto older = Cam()->recorder;
        Tap(engine, record);
        Tap(engine, record);
        ASSERT_TRUE(Cam()->IsRecording()) << "a new recording starts while the last one finishes";
        Drawn(15);
        auto newer = Cam()->recorder;
        Tap(engine, record);
        newer->WaitUntilWritten();
        engine.Step(1.0 / 30);
        engine.Step(1.0 / 30);
        older->WaitUntilWritten();
        engine.Step(1.0 / 30);
        engine.Step(1.0 / 30);
        EXPECT_EQ(Cam()->finishingCount(), 0);
        EXPECT_NEAR(ProbeFile(Result()).duration, 15 / 30.0, 0.15) << "round " << round << "\n" << log.All();
        EXPECT_TRUE(Leftovers().empty());
        EXPECT_EQ(Status(), "影片完成囉！按「播放」看看");
    }
}

TEST_F(RecorderScreenFixture, AStopBeforeAnyPictureIsAFailureThatChangesNothing) {
    OpenScreen();
    RecordFor(30);
    const std::string before = Okavel::AtomicFile::Read(Result());
    auto* machine = Cam()->fsm.Get();
    machine->Variables().SetString("Path", "kept");
    Tap(engine, record);
    auto running = Cam()->recorder;
    Tap(engine, record); // nothing was drawn in between
    running->WaitUntilWritten();
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);
    EXPECT_EQ(Cam()->failedCount(), 1);
    EXPECT_EQ(machine->Variables().GetString("Path"), "kept");
    EXPECT_EQ(Status(), "影片沒有存起來，請再錄一次");
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Error, "nothing was recorded")) << log.All();
    EXPECT_EQ(Okavel::AtomicFile::Read(Result()), before);
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(RecorderScreenFixture,
       AFullDiskOrReadOnlyFolderSaysTheVideoWasNotSavedAndTheLastOneStillPlaysAfterARestart) {
    OpenScreen();
    RecordFor(30);
    const std::string before = Okavel::AtomicFile::Read(Result());
    {
        // The disk fills up: no file may grow past 64 KB while this recording is written.
        auto* previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit full = saved;
        full.rlim_cur = 64 * 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
        RecordFor(60);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_EQ(Status(), "影片沒有存起來，請再錄一次") << log.All();
    EXPECT_EQ(Cam()->failedCount(), 1);
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_EQ(Okavel::AtomicFile::Read(Result()), before);

    // A folder that cannot be written (root writes into any folder, so only as another user).
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    const bool readOnly = ::access(data.c_str(), W_OK) != 0;
    if (readOnly) RecordFor(60);
    fs::permissions(data, fs::perms::owner_all);
    if (readOnly) {
        EXPECT_EQ(Status(), "影片沒有存起來，請再錄一次") << log.All();
        EXPECT_EQ(Cam()->failedCount(), 2);
        EXPECT_TRUE(Leftovers().empty());
        EXPECT_EQ(Okavel::AtomicFile::Read(Result()), before);

        // The folder turns read-only while the recording is written: it cannot be moved or removed.
        Tap(engine, record);
        Drawn(30);
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
        auto running = Cam()->recorder;
        Tap(engine, record);
        running->WaitUntilWritten();
        engine.Step(1.0 / 30);
        engine.Step(1.0 / 30);
        fs::permissions(data, fs::perms::owner_all);
        EXPECT_EQ(Status(), "影片沒有存起來，請再錄一次") << log.All();
        EXPECT_EQ(Okavel::AtomicFile::Read(Result()), before);
    }

    OpenScreen(); // the app started again: nothing in memory names the video
    EXPECT_TRUE(Leftovers().empty()) << "once the folder can be written again";
    Tap(engine, play);
    EXPECT_EQ(Status(), "播放中");
    EXPECT_TRUE(engine.Find("Canvas/Screen/Playback")->GetComponent<Okavel::VideoPlayer>()->isPlaying());
}

TEST_F(RecorderScreenFixture, WithoutAMicrophoneTheChildIsToldAndTheVideoHasASilentSoundTrack) {
    microphone->SetDevices({});
    OpenScreen();
    EXPECT_TRUE(NoMicrophoneShown());
    Tap(engine, record);
    EXPECT_EQ(Status(), "正在錄影，沒有麥克風，這次沒有聲音喔");
    Drawn(45);
    if (const char* shot = std::getenv("OKAVEL_RECORDER_NO_MICROPHONE_SCREENSHOT")) {
        EXPECT_TRUE(Okavel::RenderToPng(1920, 1080, shot));
    }
    auto running = Cam()->recorder;
    Tap(engine, record);
    running->WaitUntilWritten();
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);
    auto probe = ProbeFile(Result());
    EXPECT_EQ(probe.audio.value("codec_name", ""), "aac") << "every player wants a sound track";
    auto sound = DecodeSound(Result(), 16000);
    EXPECT_GT(sound.size(), 16000u * 1.2) << "the sound track covers the video";
    EXPECT_LT(Rms(sound), 1e-4);

    microphone->SetDevices({Okavel::HeadlessMicrophone::defaultDevice});
    OpenScreen();
    EXPECT_FALSE(NoMicrophoneShown());
}

TEST_F(RecorderScreenFixture, SharingWithoutAShareSheetShowsAFriendlyWordAndLogsThePath) {
    static_cast<Okavel::HeadlessDevice&>(Okavel::Device::Current()).SetLaunchesSucceed(false);
    OpenScreen();
    RecordFor(20);
    Tap(engine, share);
    EXPECT_EQ(Status(), "已經好好存在這台電腦裡囉！");
    EXPECT_EQ(Status().find('/'), std::string::npos);
    EXPECT_TRUE(log.Contains(Result().string())) << log.All();
}

TEST_F(RecorderScreenFixture, TheVoiceButtonsRecordAndPlayBackTheChildsVoice) {
    OpenScreen();
    auto* button = engine.Find("Canvas/MicRecord");
    ASSERT_TRUE(button) << "the record-and-listen pair is on the screen";
    auto centre = [&](const std::string& path) {
        auto corners = engine.Find(path)->GetComponent<Okavel::RectTransform>()->GetWorldCorners();
        auto* canvas = engine.Find("Canvas")->GetComponent<Okavel::Canvas>();
        return canvas->WorldToScreen(
            {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0});
    };
    auto* image = button->GetComponent<Okavel::Image>();
    const auto idle = image->sprite;
    Tap(engine, centre("Canvas/MicRecord"));
    EXPECT_TRUE(Okavel::Microphone::IsRecording(""));
    EXPECT_NE(image->sprite, idle) << "the button shows it is recording";
    for (int i = 0; i < 60; ++i)
        engine.Step(1.0 / 30);
    Tap(engine, centre("Canvas/MicPlay"));
    EXPECT_FALSE(Okavel::Microphone::IsRecording(""));
    EXPECT_EQ(image->sprite, idle);
    auto* voice = button->GetComponent<Okavel::AudioSource>();
    EXPECT_TRUE(voice->isPlaying());

    microphone->SetDevices({});
    OpenScreen();
    Tap(engine, centre("Canvas/MicRecord"));
    EXPECT_TRUE(NoMicrophoneShown()) << "the warning shows";
    EXPECT_FALSE(Okavel::Microphone::IsRecording(""));
}
