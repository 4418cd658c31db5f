// The whole app as a child and a parent meet it, off screen: the start screen,
// the sign-in against the real account server on loopback, the home screen and
// every learning screen it opens, back home each time, the parent corner's
// sign-out, and the next start asking for a sign-in again. Taps go through the
// platform's input layer at the places the screens show their buttons; every
// screen is drawn to a PNG under the build folder (walkthrough/), each tap must
// change the picture, and the screens that play sound must be heard.
#include "ShellFixture.h"

#include "app/home/AppFolders.h"

#include "speech/examples/MicrophoneExample.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/HeadlessMicrophone.h"
#include "platform/audio/Microphone.h"
#include "platform/audio/WavFile.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include "tools/accountserver/AccountServer.h"
#include "tools/accountserver/SecretHasher.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace ShellTesting {
namespace {

using namespace Okavel::Accounts;

std::filesystem::path SourceContent() {
    const char* source = std::getenv("OKAVEL_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

std::filesystem::path ShotFolder() {
    const char* binary = std::getenv("OKAVEL_BINARY_DIR");
    return std::filesystem::path(binary ? binary : ".") / "walkthrough";
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A child's voice, heard by the microphone from the moment they speak.
struct Speaker {
    std::shared_ptr<Okavel::AudioClip> clip;
    bool speaking = false;
    double start = -1;
    float SampleAt(double seconds) {
        if (!speaking || !clip) return 0;
        if (start < 0) start = seconds;
        const auto frame = static_cast<long long>((seconds - start) * clip->frequency());
        if (frame < 0 || frame >= clip->samples()) return 0;
        return clip->Samples()[static_cast<size_t>(frame)];
    }
};

class AppWalkthrough : public ShellFixture {
protected:
    AppWalkthrough() : accounts(folder / "accounts.sqlite3"), server(accounts, {}) {
        Account demo;
        demo.name = "demo";
        demo.phone = "0900000000";
        EXPECT_TRUE(accounts.AddAccount(demo, SecretHasher::Md5Hex("okavel-demo")));
        EXPECT_GT(server.Start(), 0);
        ShellSettings settings = ShellSettings::Read(SourceContent() / "okavel.json");
        settings.taiwanServer = server.BaseAddress();
        settings.mainlandServer = server.BaseAddress();
        ShellSettings::SetCurrent(settings);

        // The app's packaged files sit beside its areas, as the desktop program has them.
        auto headless = std::make_unique<Okavel::HeadlessDevice>(folder / "persistent", SourceContent() / "app");
        headless->SetPermissionAnswer("android.permission.RECORD_AUDIO", true);
        device = headless.get();
        Okavel::Device::SetCurrent(std::move(headless));
        microphone = Okavel::HeadlessMicrophone::Install();
        speaker->clip = Okavel::WavFile::Read(OKAVEL_SPEECH_WAV);
        microphone->SetSource([s = speaker](double t) { return s->SampleAt(t); });

        SDL_Init(0);
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        Okavel::AudioSystem::Instance().ConfigureHeadless(48000, 2);
        Okavel::VideoPlayer::SetDecoding(true);
        Okavel::Screen::SetSize(1280, 720);
        Okavel::Input::Reset();
        Okavel::EventSystem::Reset();
        std::filesystem::create_directories(ShotFolder());
    }
    ~AppWalkthrough() override {
        engine.reset();
        Okavel::Microphone::SetBackend(nullptr);
        Okavel::VideoPlayer::SetDecoding(false);
        Okavel::Input::Reset();
        Okavel::Resources::SetSharedRoot({});
        Okavel::Resources::SetRoot("content");
        TTF_Quit();
        IMG_Quit();
    }

    // The program's start: a new engine on the app's content, opening Start.
    void StartApp() {
        engine.reset();
        ReopenStore();
        Okavel::StateMachine::Globals().Clear();
        engine = std::make_unique<Okavel::Engine>();
        auto content = SourceContent();
        engine->SetContentRoot(content / "app");
        engine->SetSceneAreas(AppFolders::Areas(content));
        Okavel::Resources::SetRoot(content / "app");
        Okavel::Resources::SetSharedRoot(content / "app");
        ASSERT_TRUE(engine->LoadSceneNow("Start")) << log.All();
        engine->StepFrames(2, 1.0 / 60);
    }

    // Steps the app until it shows the scene, waiting for the network between
    // frames (never inside one), as the window's loop would.
    void WaitFor(const std::string& scene, std::chrono::seconds limit = std::chrono::seconds(30)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (engine->ActiveScene().name != scene) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline)
                << "still on " << engine->ActiveScene().name << ", waiting for " << scene << "\n"
                << log.All();
            engine->Step(1.0 / 60);
            if (engine->RunningRoutineCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Half a second to settle, as a child takes: the word game's screens
        // fade in, taking no taps until they have.
        engine->StepFrames(30, 1.0 / 60);
    }

    // A tap at a point of the 1280 x 720 design, from the centre, y up.
    void Tap(float x, float y) {
        Okavel::Vector2 at{640 + x, 360 + y};
        Okavel::Input::MovePointer(at);
        Okavel::Input::PressPointer(at);
        engine->Step(1.0 / 60);
        Okavel::Input::ReleasePointer(at);
        engine->Step(1.0 / 60);
    }

    // Draws the screen to walkthrough/NN-name.png and says whether it differs
    // from the picture drawn before it.
    bool Shot(const std::string& name) {
        auto file = ShotFolder() / fmt::format("{:02}-{}.png", ++_shots, name);
        EXPECT_TRUE(Okavel::RenderToPng(1280, 720, file)) << log.All();
        std::string picture = Bytes(file);
        bool changed = picture != _lastPicture;
        _lastPicture = std::move(picture);
        return changed;
    }

    // Root mean square of the last tenth of a second the mixer sent out.
    static float Heard() {
        std::vector<float> out(4800);
        Okavel::AudioListener::GetOutputData(out, 0);
        double sum = 0;
        for (float v : out)
            sum += static_cast<double>(v) * v;
        return static_cast<float>(std::sqrt(sum / static_cast<double>(out.size())));
    }

    // From the home screen: taps a card, checks the screen it opens (drawn,
    // changed, heard when it plays sound), then goes back home by the corner.
    void VisitFromHome(float x, float y, const std::string& scene, bool plays) {
        SCOPED_TRACE(scene);
        Tap(x, y);
        WaitFor(scene);
        engine->StepFrames(20, 1.0 / 60);
        if (plays) {
            EXPECT_GT(Heard(), 0.005f) << "the screen is heard";
        }
        EXPECT_TRUE(Shot(scene)) << "the tap opened a new picture";
    }
    void BackHome() {
        Tap(-560, 280);
        WaitFor("Home");
        EXPECT_TRUE(Shot("Home")) << "home again";
    }

    // Steps (waiting for background work between frames) until the condition holds.
    bool StepUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(60)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine->Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Taps an object of the screen at its centre, wherever its canvas puts it.
    void TapObject(const std::string& path, const std::string& canvas = "Canvas") {
        auto* object = engine->Find(path);
        ASSERT_TRUE(object) << path;
        auto corners = dynamic_cast<Okavel::RectTransform*>(object->transform())->GetWorldCorners();
        Okavel::Vector2 at = engine->Find(canvas)->GetComponent<Okavel::Canvas>()->WorldToScreen(
            {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0});
        Tap(at.x - 640, at.y - 360);
    }

    Okavel::MemoryLogSink log;
    std::shared_ptr<Okavel::HeadlessMicrophone> microphone;
    std::shared_ptr<Speaker> speaker = std::make_shared<Speaker>();
    AccountStore accounts;
    AccountServer server;

private:
    int _shots = 0;
    std::string _lastPicture;
};

TEST_F(AppWalkthrough, AChildSignsInVisitsEveryScreenAndAParentSignsOut) {
    // First start: nobody has signed in on this device.
    StartApp();
    EXPECT_TRUE(Shot("Start"));
    EXPECT_GT(Heard(), 0.005f) << "the start chime";
    WaitFor("Login");
    EXPECT_EQ(server.Hits("/api/chkToken"), 0) << "no stored session to check";
    EXPECT_TRUE(Shot("Login"));

    Tap(0, 100); // the account field
    Okavel::Input::TypeText("demo");
    engine->Step(1.0 / 60);
    Tap(0, -10); // the password field
    Okavel::Input::TypeText("okavel-demo");
    engine->Step(1.0 / 60);
    EXPECT_TRUE(Shot("Login-typed")) << "the typed account shows";
    Tap(0, -140); // 登入
    engine->StepFrames(2, 1.0 / 60);
    EXPECT_GT(Heard(), 0.005f) << "the tap clicks";
    WaitFor("Home");
    EXPECT_EQ(server.Hits("/api/login"), 1);
    EXPECT_EQ(Store().GetInt("SaveAccount"), 1);
    EXPECT_TRUE(Shot("Home"));

    // The next start remembers the learner: the token check lets them in.
    StartApp();
    WaitFor("Home");
    EXPECT_EQ(server.Hits("/api/chkToken"), 1);
    EXPECT_EQ(server.Hits("/api/login"), 1) << "no second sign-in";
    Shot("Home-again");

    VisitFromHome(-465, 95, "Book", true); // the first page is read aloud
    BackHome();

    VisitFromHome(-155, 95, "Pinyin", false);
    Tap(-500, 170 - 2 * 95); // hao
    Tap(-120 + 3 * 120, -150); // its third tone
    engine->StepFrames(12, 1.0 / 60);
    EXPECT_GT(Heard(), 0.005f) << "hǎo is heard";
    EXPECT_TRUE(Shot("Pinyin-hao"));
    BackHome();

    VisitFromHome(155, 95, "Songs", true); // the first song starts
    BackHome();

    VisitFromHome(465, 95, "Stories", true); // the story's narration
    engine->StepFrames(30, 1.0 / 60);
    EXPECT_TRUE(Shot("Stories-playing")) << "the video moves on";
    BackHome();

    VisitFromHome(-465, -190, "PictureShow", false);
    Tap(-540, 180 - 1 * 130); // the panda
    EXPECT_TRUE(engine->Find("Panda(Clone)"));
    EXPECT_TRUE(Shot("PictureShow-panda"));
    BackHome();

    VisitFromHome(-155, -190, "Recorder", false);
    BackHome();

    VisitFromHome(155, -190, "Practice", false);
    {
        ASSERT_TRUE(speaker->clip) << OKAVEL_SPEECH_WAV;
        using Sprekto::Components::Examples::MicrophoneExample;
        auto* practice = engine->Find("Speech")->GetComponent<MicrophoneExample>();
        auto heard = [&] { return engine->Find("Canvas/Board/Heard")->GetComponent<Okavel::Text>()->text; };
        ASSERT_TRUE(StepUntil([&] { return practice->IsReady(); })) << heard() << log.All();
        TapObject("Canvas/Record");
        speaker->speaking = true;
        ASSERT_TRUE(StepUntil([&] { return heard().find("你好 謝謝") != std::string::npos; })) << heard();
        EXPECT_TRUE(Shot("Practice-heard")) << "the words show";
        TapObject("Canvas/Record");
    }
    BackHome();

    VisitFromHome(465, -190, "Main", false);
    BackHome();

    // The parent corner: the account, this device, and the sign-out.
    Tap(560, 280);
    WaitFor("Parent");
    engine->StepFrames(3, 1.0 / 60);
    EXPECT_TRUE(Shot("Parent"));
    EXPECT_NE(engine->Find("Canvas/Account")->GetComponent<Okavel::Text>()->text.find("demo"), std::string::npos);

    Tap(270, -20); // 填寫資料
    WaitFor("AccountDetails");
    const char* typed[] = {"快樂小學", "小明", "2019-05-01", "0900000000"};
    for (int i = 0; i < 4; ++i) {
        Tap(-120, 195 - i * 100.0f);
        Okavel::Input::TypeText(typed[i]);
        engine->Step(1.0 / 60);
    }
    Tap(-270, -230); // 送出
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (server.Hits("/index.php/api/regAcc") == 0 || engine->RunningRoutineCount() > 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << log.All();
        engine->Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    engine->StepFrames(3, 1.0 / 60);
    EXPECT_TRUE(Shot("AccountDetails")) << "the form shows what was typed and the answer";
    EXPECT_TRUE(log.Contains("AccountDetails: event \"Correct\"")) << log.All();
    Tap(90, -230); // 返回
    WaitFor("Parent");

    Tap(270, -150); // 登出
    WaitFor("Login");
    EXPECT_EQ(server.Hits("/api/logout"), 1);
    EXPECT_EQ(Store().GetInt("SaveAccount"), 2) << "signed out";
    EXPECT_TRUE(Shot("Login-after-sign-out"));

    // The next child on this tablet is asked to sign in.
    StartApp();
    WaitFor("Login");
    EXPECT_EQ(server.Hits("/api/chkToken"), 1) << "a signed-out device is not checked";
}

} // namespace
} // namespace ShellTesting
