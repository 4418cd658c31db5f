// The whole app as a child and a parent meet it, off screen: the start screen,
// the sign-in against the real account server on loopback, the home screen and
// every learning screen it opens (a recording made and played back, a spoken
// WAV recognised, a word-game level won on its grid), back home each time, the
// parent corner's sign-out, and the next start asking for a sign-in again.
// Taps go through the platform's input layer at the places the screens show
// their buttons; every screen is drawn to a PNG under the build folder
// (walkthrough/), each tap must change the picture, the screens that play sound
// must be heard, and the round home button may hide nothing of any screen.
#include "DemoLearnerServer.h"
#include "ShellFixture.h"

#include <gmock/gmock.h>

#include "app/home/AppFolders.h"
#include "app/recording/ReplayCam.h"

#include "speech/examples/MicrophoneExample.h"
#include "speech/practice/PracticeLogPage.h"
#include "speech/practice/TonePractice.h"

#include "wordgame/game/GameManager.h"
#include "wordgame/game/MissionsManager.h"
#include "wordgame/utility/AudioSources.h"
#include "wordgame/utility/SceneLoader.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMicrophone.h"
#include "platform/audio/Microphone.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/desktop/OffscreenFrameSource.h"
#include "platform/media/MP4Recorder.h"
#include "platform/media/RealtimeClock.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

namespace ShellTesting {
namespace {

using namespace Okavel::Accounts;

// The parental gate's sum, read as a parent reads it: "十二加七等於多少？" is 19.
int AnswerOf(const std::string& question) {
    const std::string digits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    auto number = [&](const std::string& text) {
        int value = 0, pending = 0;
        for (std::size_t at = 0; at < text.size(); at += 3) {
            const std::string c = text.substr(at, 3);
            if (c == "十") {
                value += (pending ? pending : 1) * 10;
                pending = 0;
                continue;
            }
            for (int d = 0; d < 10; ++d)
                if (c == digits[d]) pending = d;
        }
        return value + pending;
    };
    const auto plus = question.find("加"), equals = question.find("等於");
    if (plus == std::string::npos || equals == std::string::npos) return -1;
    return number(question.substr(0, plus)) + number(question.substr(plus + 3, equals - plus - 3));
}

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
    void Speak() {
        speaking = true;
        start = -1;
    }
    float SampleAt(double seconds) {
        if (!speaking || !clip) return 0;
        if (start < 0) start = seconds;
        const auto frame = static_cast<long long>((seconds - start) * clip->frequency());
        if (frame < 0 || frame >= clip->samples()) return 0;
        return clip->Samples()[static_cast<size_t>(frame)];
    }
};

// A rectangle of the screen in pixels, rows counted from the top.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Overlaps(const PixelRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

class AppWalkthrough : public ShellFixture {
protected:
    AppWalkthrough()
        : accounts(folder / "accounts.sqlite3", ShellSettings::Read(SourceContent() / "okavel.json")) {

        // The app's packaged files sit beside its areas, as the desktop program has them.
        auto headless =
            std::make_unique<Okavel::HeadlessDevice>(folder / "persistent", SourceContent() / "app");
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
        // Recordings keep the virtual clock's time, and no frame is dropped
        // for an encoder that ASan slows down.
        Okavel::RealtimeClock::SetDefaultSource(Okavel::RealtimeClock::EngineSource());
        Okavel::MP4Recorder::SetWaitForEncoder(true);
        Okavel::Screen::SetSize(1280, 720);
        std::filesystem::create_directories(ShotFolder());
    }
    ~AppWalkthrough() override {
        frames.reset();
        engine.reset();
        // The shell fixture puts the process back as a fresh one has it.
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
    void Tap(float x, float y) { TapAt({640 + x, 360 + y}); }
    // A tap at a point of the screen, y up.
    void TapAt(Okavel::Vector2 at) {
        Okavel::Input::MovePointer(at);
        Okavel::Input::PressPointer(at);
        engine->Step(1.0 / 60);
        Okavel::Input::ReleasePointer(at);
        engine->Step(1.0 / 60);
    }

    // Where an object is on the screen (y up): its rectangle as its canvas
    // draws it, or its position as the camera sees it.
    std::optional<PixelRect> ScreenRectOf(const Okavel::GameObject* object) {
        auto* rect = dynamic_cast<Okavel::RectTransform*>(object->transform());
        auto* canvas = object->GetComponentInParent<Okavel::Canvas>();
        if (!rect || !canvas) return std::nullopt;
        float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
        for (const auto& corner : rect->GetWorldCorners()) {
            Okavel::Vector2 at = canvas->WorldToScreen(corner);
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            low = std::min(low, at.y);
            high = std::max(high, at.y);
        }
        const int height = Okavel::Screen::height();
        return PixelRect{static_cast<int>(std::floor(left)), height - static_cast<int>(std::ceil(high)),
                         static_cast<int>(std::ceil(right)), height - static_cast<int>(std::floor(low))};
    }
    Okavel::Vector2 ScreenPointOf(const Okavel::GameObject* object) {
        if (auto rect = ScreenRectOf(object))
            return {(rect->left + rect->right) / 2.0f,
                    static_cast<float>(Okavel::Screen::height()) - (rect->top + rect->bottom) / 2.0f};
        return Okavel::Camera::main()->WorldToScreenPoint(object->transform()->position()).xy();
    }
    // Taps an object of the screen at its centre, wherever its canvas puts it,
    // once it shows: a dialog's button may wait for its sound to be loaded.
    void TapObject(const std::string& path) {
        ASSERT_TRUE(StepUntil([&] { return Shown(path); }, std::chrono::seconds(20)))
            << path << " is not shown\n"
            << log.All();
        TapAt(ScreenPointOf(engine->Find(path)));
    }
    bool Shown(const std::string& path) { return engine->Find(path) != nullptr; }

    // Draws the screen to walkthrough/NN-name.png and says whether it differs
    // from the picture drawn before it. Wherever the home button shows, it
    // must leave everything else of the screen in sight.
    bool Shot(const std::string& name) {
        auto file = ShotFolder() / fmt::format("{:02}-{}.png", ++_shots, name);
        EXPECT_TRUE(Okavel::RenderToPng(1280, 720, file)) << log.All();
        std::string picture = Bytes(file);
        bool changed = picture != _lastPicture;
        _lastPicture = std::move(picture);
        EXPECT_THAT(HiddenByTheHomeButton(), ::testing::IsEmpty())
            << "on " << name << " (place it in tools/app/make-app-scenes.py)";
        return changed;
    }

    // The screen as drawn now, RGBA rows from the top.
    std::vector<std::uint8_t> Pixels() {
        if (!frames) frames = std::make_unique<Okavel::OffscreenFrameSource>(1280, 720);
        frames->RenderFrame();
        const auto* first = frames->pixels();
        return {first, first + static_cast<size_t>(frames->pitch()) * frames->height()};
    }
    // Pixels of the rectangle that differ between two pictures.
    int DifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                        const PixelRect& r) const {
        const int pitch = frames->pitch();
        int count = 0;
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, frames->height()); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, frames->width()); ++x) {
                const size_t at = static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4;
                int most = 0;
                for (int c = 0; c < 3; ++c)
                    most = std::max(most, std::abs(a[at + c] - b[at + c]));
                count += most > 24 ? 1 : 0;
            }
        return count;
    }

    // What the round home button hides, by name: every graphic of the screen
    // that draws inside the button's rectangle, other than the backdrops that
    // span the screen (sky, ground). Each is found by drawing the screen
    // without the button, then without the button and that graphic too.
    std::vector<std::string> HiddenByTheHomeButton() {
        auto* home = engine->Find("HomeCorner/Canvas/Home");
        if (!home) return {};
        const auto button = ScreenRectOf(home);
        if (!button) return {"the home button has no place on the screen"};
        std::vector<Okavel::Graphic*> own, under;
        for (const auto& object : engine->objects()) {
            if (!object->activeInHierarchy() || object->IsDestroying()) continue;
            bool homeCorners = false;
            for (auto* up = object.get(); up;
                 up = up->transform()->parent() ? up->transform()->parent()->gameObject() : nullptr)
                homeCorners = homeCorners || up->name == "HomeCorner";
            for (auto* graphic : object->GetComponents<Okavel::Graphic>()) {
                if (!graphic->enabled()) continue;
                if (homeCorners) {
                    own.push_back(graphic);
                    continue;
                }
                auto place = ScreenRectOf(object.get());
                if (!place || !place->Overlaps(*button) || graphic->DrawColor().a < 0.02f) continue;
                const bool backdrop =
                    !dynamic_cast<Okavel::Text*>(graphic) && place->Width() >= 1280 * 9 / 10;
                if (!backdrop) under.push_back(graphic);
            }
        }
        if (under.empty()) return {};
        auto hide = [](std::vector<Okavel::Graphic*> graphics) {
            std::vector<float> alphas;
            for (auto* g : graphics) {
                alphas.push_back(g->color.a);
                g->color.a = 0;
            }
            return [graphics, alphas] {
                for (size_t i = 0; i < graphics.size(); ++i)
                    graphics[i]->color.a = alphas[i];
            };
        };
        auto showOwn = hide(own);
        const auto withoutButton = Pixels();
        std::vector<std::string> hidden;
        for (auto* graphic : under) {
            auto showIt = hide({graphic});
            const int pixels = DifferingPixels(withoutButton, Pixels(), *button);
            showIt();
            if (pixels > 0)
                hidden.push_back(fmt::format("{} ({} px of its {}x{})", PathOf(graphic->gameObject()), pixels,
                                             ScreenRectOf(graphic->gameObject())->Width(),
                                             ScreenRectOf(graphic->gameObject())->Height()));
        }
        showOwn();
        return hidden;
    }
    static std::string PathOf(const Okavel::GameObject* object) {
        std::string path = object->name;
        for (auto* t = object->transform()->parent(); t; t = t->parent())
            path = t->gameObject()->name + "/" + path;
        return path;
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
    void VisitFromHome(const std::string& card, const std::string& scene, bool plays) {
        SCOPED_TRACE(scene);
        TapObject("Canvas/Cards/" + card);
        WaitFor(scene);
        engine->StepFrames(20, 1.0 / 60);
        if (plays) {
            EXPECT_GT(Heard(), 0.005f) << "the screen is heard";
        }
        EXPECT_TRUE(Shot(scene)) << "the tap opened a new picture";
    }
    void BackHome() {
        TapObject("HomeCorner/Canvas/Home");
        WaitFor("Home");
        EXPECT_TRUE(Shot("Home")) << "home again";
    }

    // Steps (waiting for background work between frames) until the condition holds.
    bool StepUntil(const std::function<bool()>& condition,
                   std::chrono::seconds limit = std::chrono::seconds(60)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine->Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // 錄影, a few seconds of talking while the screen is drawn, 停止, then 播放:
    // the recording shows on the screen's player and its voice is heard.
    void RecordAndPlayBack() {
        SCOPED_TRACE("Recorder");
        auto* label = engine->Find("Canvas/Record/Label")->GetComponent<Okavel::Text>();
        auto* status = engine->Find("Canvas/Status")->GetComponent<Okavel::Text>();
        TapObject("Canvas/Record");
        speaker->Speak();
        ASSERT_NE(label->text, "錄影") << "recording\n" << log.All();
        for (int frame = 0; frame < 75; ++frame) {
            engine->Step(1.0 / 30);
            Pixels();
        }
        EXPECT_EQ(label->text.rfind("停止 2", 0), 0u) << label->text;
        EXPECT_TRUE(Shot("Recorder-recording")) << "the button counts the seconds";
        TapObject("Canvas/Record");
        speaker->speaking = false;
        ASSERT_TRUE(StepUntil([] { return !Okavel::StateMachine::Globals().GetString("SharePath").empty(); }))
            << log.All();
        EXPECT_TRUE(std::filesystem::file_size(Okavel::StateMachine::Globals().GetString("SharePath")) > 0);
        EXPECT_EQ(label->text, "錄影");

        const auto before = Pixels();
        TapObject("Canvas/Play");
        auto* player = engine->Find("Canvas/Screen/Playback")->GetComponent<Okavel::VideoPlayer>();
        ASSERT_TRUE(player->isPlaying()) << status->text << "\n" << log.All();
        EXPECT_EQ(status->text, "播放中");
        float loudest = 0;
        for (int frame = 0; frame < 45; ++frame) {
            engine->Step(1.0 / 30);
            loudest = std::max(loudest, Heard());
        }
        EXPECT_GT(loudest, 0.005f) << "the recorded voice is heard";
        EXPECT_GT(player->frame(), 0);
        auto screen = ScreenRectOf(engine->Find("Canvas/Screen/Playback"));
        ASSERT_TRUE(screen);
        EXPECT_GT(DifferingPixels(before, Pixels(), *screen), screen->Width() * screen->Height() / 10)
            << "a recorded picture shows on the screen";
        EXPECT_TRUE(Shot("Recorder-playing"));
    }

    // 錄影, 停止 and at once 錄影 again, 停止: the newer, shorter recording is the one kept.
    void StopStartStop() {
        SCOPED_TRACE("Recorder: stop, start, stop");
        auto* status = engine->Find("Canvas/Status")->GetComponent<Okavel::Text>();
        auto* cam = engine->Find("Recorder")->GetComponent<ReplayCam>();
        TapObject("Canvas/Record");
        for (int frame = 0; frame < 90; ++frame) {
            engine->Step(1.0 / 30);
            Pixels();
        }
        TapObject("Canvas/Record");
        TapObject("Canvas/Record");
        ASSERT_TRUE(cam->IsRecording());
        for (int frame = 0; frame < 20; ++frame) {
            engine->Step(1.0 / 30);
            Pixels();
        }
        TapObject("Canvas/Record");
        ASSERT_TRUE(StepUntil([&] { return cam->finishingCount() == 0; })) << log.All();
        EXPECT_EQ(status->text, "影片完成囉！按「播放」看看");
        auto kept = Okavel::VideoClip::Open(Okavel::StateMachine::Globals().GetString("SharePath"));
        ASSERT_TRUE(kept);
        EXPECT_LT(kept->length(), 1.5) << "the newer, shorter recording is the result";
    }

    // The word game's menu screens (設定, 玩法, 關於), each left by its own
    // back button.
    void VisitTheWordGamesOwnScreens() {
        for (const auto& [button, scene] :
             std::vector<std::pair<std::string, std::string>>{{"Canvas/Menu/SettingsButton", "Settings"},
                                                              {"Canvas/Menu/HowToPlayButton", "HowToPlay"},
                                                              {"Canvas/Menu/AboutButton", "About"}}) {
            SCOPED_TRACE(scene);
            TapObject(button);
            WaitFor(scene);
            EXPECT_TRUE(Shot(scene));
            TapObject("Canvas/BackButton");
            WaitFor("Main");
        }
    }

    // 開始 → the first mission → its first level → 玩！, then the level's words
    // spelled on the grid, tile by tile, until the win dialog shows.
    void WinTheFirstLevel() {
        using Brightwell::Quorrel::Game::GameManager;
        using Brightwell::Quorrel::Game::MissionsManager;
        TapObject("Canvas/PlayButton");
        WaitFor("Missions");
        EXPECT_TRUE(Shot("Missions"));
        TapObject("Canvas/Groups/Group-1/Mission-1/PlayButton");
        WaitFor("Levels");
        EXPECT_TRUE(Shot("Levels"));
        TapObject("Canvas/LevelsUI/Slots/Level-1/Button");
        engine->StepFrames(24, 1.0 / 60);
        TapObject("Canvas/Dialogs/PlayConfirmDialog/PlayButton");
        WaitFor("Game");
        ASSERT_TRUE(GameManager::instance && GameManager::instance->isRunning) << log.All();
        EXPECT_TRUE(Shot("Game"));

        const auto& missions = MissionsManager::instance->missions;
        const int mission = MissionsManager::instance->selectedMissionID;
        const int level = MissionsManager::instance->selectedLevelID;
        ASSERT_TRUE(mission >= 1 && static_cast<size_t>(mission) <= missions.size());
        ASSERT_TRUE(level >= 1 && static_cast<size_t>(level) <= missions[mission - 1].levels.size());
        for (const auto& word : missions[mission - 1].levels[level - 1].words) {
            SCOPED_TRACE(word.text);
            SpellOnTheGrid(word.text);
            ASSERT_TRUE(Shown("Canvas/Dialogs/WordDialog")) << log.All();
            engine->StepFrames(18, 1.0 / 60);
            TapObject("Canvas/Dialogs/WordDialog/ContinueButton");
            // The dialog shrinks away (0.2 s); until it is gone it keeps the taps over it.
            engine->StepFrames(18, 1.0 / 60);
        }
        engine->StepFrames(30, 1.0 / 60);
        ASSERT_TRUE(Shown("Canvas/Dialogs/WinDialog")) << log.All();
        EXPECT_TRUE(log.Contains("Level 1 completed")) << log.All();
        EXPECT_TRUE(Shot("Game-won"));
    }

    // Taps the letters of a word in order, each on a tile of the grid that
    // shows it and was not tapped yet for this word.
    void SpellOnTheGrid(const std::string& word) {
        auto* tiles = engine->Find("Canvas/GameUI/GridContainer/7x7-Grid/GridContents");
        ASSERT_TRUE(tiles) << "no grid on the screen";
        std::set<Okavel::GameObject*> used;
        for (char letter : word) {
            Okavel::GameObject* pick = nullptr;
            for (auto* tile : tiles->children()) {
                if (!tile->activeInHierarchy() || tile->IsDestroying() || used.count(tile)) continue;
                auto* value = tile->transform()->Find("Value");
                auto* text = value ? value->gameObject()->GetComponent<Okavel::Text>() : nullptr;
                if (text && text->text == std::string(1, letter)) {
                    pick = tile;
                    break;
                }
            }
            ASSERT_TRUE(pick) << "no tile shows " << letter;
            used.insert(pick);
            TapAt(Okavel::Camera::main()->WorldToScreenPoint(pick->transform()->position()).xy());
        }
    }

    Okavel::MemoryLogSink log;
    std::shared_ptr<Okavel::HeadlessMicrophone> microphone;
    std::shared_ptr<Speaker> speaker = std::make_shared<Speaker>();
    DemoLearnerServer accounts;
    std::unique_ptr<Okavel::OffscreenFrameSource> frames;

private:
    int _shots = 0;
    std::string _lastPicture;
};

TEST_F(AppWalkthrough, AChildSignsInVisitsEveryScreenAndAParentSignsOut) {
    // First start: nobody has signed in on this device.
    StartApp();
    auto greeting = [&] { return engine->Find("Canvas/Title")->GetComponent<Okavel::Text>()->text; };
    EXPECT_EQ(greeting(), "小朋友，你好！") << "nobody to welcome back yet";
    EXPECT_TRUE(Shot("Start"));
    EXPECT_GT(Heard(), 0.005f) << "the start chime";
    WaitFor("Login");
    EXPECT_EQ(accounts.server.Hits("/api/chkToken"), 0) << "no stored session to check";
    EXPECT_TRUE(Shot("Login"));

    Tap(0, -140); // 登入 with nothing typed: refused here, never sent
    engine->StepFrames(2, 1.0 / 60);
    EXPECT_GT(Heard(), 0.005f) << "the tap clicks";
    EXPECT_EQ(engine->Find("Canvas/Message")->GetComponent<Okavel::Text>()->text, "請輸入帳號和密碼");
    EXPECT_EQ(accounts.server.Hits("/api/login"), 0) << "an empty form reached the server";

    Tap(0, 100); // the account field
    Okavel::Input::TypeText("demo");
    engine->Step(1.0 / 60);
    Tap(0, -10); // the password field
    Okavel::Input::TypeText("okavel-demo");
    engine->Step(1.0 / 60);
    EXPECT_TRUE(Shot("Login-typed")) << "the typed account shows";
    Okavel::Input::PressKey(Okavel::KeyCode::Return); // the keyboard's "done" signs in
    engine->Step(1.0 / 60);
    Okavel::Input::ReleaseKey(Okavel::KeyCode::Return);
    WaitFor("Home");
    EXPECT_EQ(accounts.server.Hits("/api/login"), 1);
    EXPECT_EQ(Store().GetInt("SaveAccount"), 1);
    EXPECT_TRUE(Shot("Home"));

    // The next start remembers the learner: the token check lets them in.
    StartApp();
    EXPECT_EQ(greeting(), "小朋友，歡迎回來！");
    WaitFor("Home");
    EXPECT_EQ(accounts.server.Hits("/api/chkToken"), 1);
    EXPECT_EQ(accounts.server.Hits("/api/login"), 1) << "no second sign-in";
    Shot("Home-again");

    VisitFromHome("Book", "Book", false); // the shelf
    TapObject("Canvas/Shelf/Covers/Unit1");
    engine->StepFrames(20, 1.0 / 60);
    EXPECT_GT(Heard(), 0.005f) << "the book's first page is read aloud";
    EXPECT_TRUE(Shot("Book-page"));
    BackHome();

    VisitFromHome("Pinyin", "Pinyin", false);
    TapObject("Canvas/Table/Cells/bo");
    TapObject("Canvas/ThreeBt"); // its third tone
    engine->StepFrames(12, 1.0 / 60);
    EXPECT_GT(Heard(), 0.005f) << "bǒ is heard";
    EXPECT_TRUE(Shot("Pinyin-bo"));
    BackHome();

    VisitFromHome("Songs", "Songs", true); // the first song starts
    BackHome();

    VisitFromHome("Videos", "Stories", false);
    engine->StepFrames(30, 1.0 / 60);
    EXPECT_GT(Heard(), 0.005f) << "the story's narration";
    EXPECT_TRUE(Shot("Stories-playing")) << "the video moves on";
    {
        // Pause, another story, a while, play: picture and narration stay together.
        auto* video = engine->Find("Canvas/Video")->GetComponent<Okavel::VideoPlayer>();
        auto* narration = engine->Find("Narration")->GetComponent<Okavel::AudioSource>();
        TapObject("Canvas/PauseButton");
        TapObject("Canvas/Story2");
        engine->StepFrames(120, 1.0 / 60);
        TapObject("Canvas/Play");
        engine->StepFrames(30, 1.0 / 60);
        EXPECT_EQ(video->clip->name, "Story2");
        EXPECT_NEAR(narration->time(), video->time(), 1.0 / 30);
    }
    BackHome();

    VisitFromHome("PictureShow", "PictureShow", false);
    TapObject("Animals(Clone)/Cards/panda");
    engine->StepFrames(12, 1.0 / 60);
    EXPECT_GT(Heard(), 0.005f) << "熊貓 is said";
    EXPECT_TRUE(Shot("PictureShow-panda"));
    BackHome();

    VisitFromHome("Recorder", "Recorder", false);
    RecordAndPlayBack();
    StopStartStop();
    BackHome();

    VisitFromHome("Speech", "Practice", false);
    {
        ASSERT_TRUE(speaker->clip) << OKAVEL_SPEECH_WAV;
        using Sprekto::Components::Examples::MicrophoneExample;
        auto* practice = engine->Find("Speech")->GetComponent<MicrophoneExample>();
        auto heard = [&] { return engine->Find("Canvas/Board/Heard")->GetComponent<Okavel::Text>()->text; };
        ASSERT_TRUE(StepUntil([&] { return practice->IsReady(); })) << heard() << log.All();
        TapObject("Canvas/Record");
        speaker->Speak();
        ASSERT_TRUE(StepUntil([&] { return heard().find("你好 謝謝") != std::string::npos; })) << heard();
        EXPECT_TRUE(Shot("Practice-heard")) << "the words show";
        TapObject("Canvas/Record");
    }
    // The word-and-tone practice, from the free practice: one word said.
    TapObject("Canvas/SayWithMe");
    WaitFor("TonePractice");
    {
        using Sprekto::Practice::TonePractice;
        auto* practice = engine->Find("Practice")->GetComponent<TonePractice>();
        ASSERT_TRUE(StepUntil([&] { return practice->CurrentState() == TonePractice::State::Ready; })) << log.All();
        EXPECT_TRUE(Shot("TonePractice"));
        speaker->clip = Okavel::WavFile::Read(OKAVEL_TONE_PING_GUO_WAV);
        ASSERT_TRUE(speaker->clip) << OKAVEL_TONE_PING_GUO_WAV;
        TapObject("Canvas/Listen");
        speaker->Speak();
        ASSERT_TRUE(StepUntil([&] { return practice->CurrentState() == TonePractice::State::Answered; }))
            << log.All();
        engine->StepFrames(60, 1.0 / 60);
        EXPECT_EQ(practice->Answer()->stars, 3);
        EXPECT_TRUE(Shot("TonePractice-answer")) << "the stars and the child's pitch show";
        speaker->speaking = false;
    }
    BackHome();

    // The word game has no way home of its own: the round button leaves its
    // menu and its game screen alike.
    VisitFromHome("WordGame", "Main", false);
    VisitTheWordGamesOwnScreens();
    BackHome();
    VisitFromHome("WordGame", "Main", false);
    WinTheFirstLevel();
    BackHome();

    // The parent corner, behind its gate: a wrong answer keeps it shut (and the
    // keypad still for a moment), the right one opens it.
    TapObject("Canvas/Parent");
    WaitFor("ParentGate");
    engine->StepFrames(3, 1.0 / 60);
    EXPECT_TRUE(Shot("ParentGate"));
    auto tapDigit = [&](int digit) {
        const int key = digit == 0 ? 9 : digit - 1;
        Tap(-300 + (key % 6) * 120.0f, -115 + 55 - (key / 6) * 110.0f);
        engine->StepFrames(2, 1.0 / 60);
    };
    auto question = [&] { return engine->Find("Canvas/Question")->GetComponent<Okavel::Text>()->text; };
    const int wrong = AnswerOf(question()) == 99 ? 98 : AnswerOf(question()) + 1;
    ASSERT_GT(AnswerOf(question()), 9) << question();
    tapDigit(wrong / 10);
    tapDigit(wrong % 10);
    EXPECT_EQ(engine->ActiveScene().name, "ParentGate") << "a wrong answer opened the parent corner";
    EXPECT_EQ(engine->Find("Canvas/Message")->GetComponent<Okavel::Text>()->text, "答錯了，請再算一次");
    tapDigit(1); // the keypad is still
    EXPECT_EQ(engine->Find("Canvas/Entry")->GetComponent<Okavel::Text>()->text, "＿＿");
    engine->StepFrames(200, 1.0 / 60);
    const int answer = AnswerOf(question());
    tapDigit(answer / 10);
    tapDigit(answer % 10);
    WaitFor("Parent");
    engine->StepFrames(3, 1.0 / 60);
    EXPECT_TRUE(Shot("Parent"));
    EXPECT_NE(engine->Find("Canvas/Account")->GetComponent<Okavel::Text>()->text.find("demo"),
              std::string::npos);

    // The record of practice: today's one word.
    TapObject("Canvas/PracticeLog");
    WaitFor("PracticeLog");
    engine->StepFrames(3, 1.0 / 60);
    EXPECT_TRUE(Shot("PracticeLog"));
    {
        auto* page = engine->Find("Record")->GetComponent<Sprekto::Practice::PracticeLogPage>();
        ASSERT_TRUE(page);
        EXPECT_GE(page->TriesByDay().back(), 1) << "today's try";
    }
    TapObject("Canvas/Back");
    WaitFor("Parent");

    Tap(270, -20); // 填寫資料
    WaitFor("AccountDetails");
    // The sign-in brought the phone the school holds; the rest is typed.
    EXPECT_EQ(engine->Find("Canvas/Phone")->GetComponent<Okavel::InputField>()->text(), "0900000000");
    const char* typed[] = {"快樂小學", "小明", "2019-05-01"};
    for (int i = 0; i < 3; ++i) {
        Tap(-120, 195 - i * 100.0f);
        Okavel::Input::TypeText(typed[i]);
        engine->Step(1.0 / 60);
    }
    Tap(-270, -230); // 送出
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (accounts.server.Hits("/index.php/api/regAcc") == 0 || engine->RunningRoutineCount() > 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << log.All();
        engine->Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    engine->StepFrames(3, 1.0 / 60);
    EXPECT_TRUE(Shot("AccountDetails")) << "the form shows what was typed and the answer";
    EXPECT_TRUE(log.Contains("AccountDetails: event \"Correct\"")) << log.All();
    Tap(90, -230); // 返回
    WaitFor("Parent");

    // Opened again, the form shows what was sent, and sends nothing unchanged.
    Tap(270, -20); // 填寫資料
    WaitFor("AccountDetails");
    EXPECT_EQ(engine->Find("Canvas/School")->GetComponent<Okavel::InputField>()->text(), "快樂小學");
    EXPECT_EQ(engine->Find("Canvas/BirthDate")->GetComponent<Okavel::InputField>()->text(), "2019-05-01");
    Tap(-270, -230); // 送出
    engine->StepFrames(3, 1.0 / 60);
    EXPECT_EQ(accounts.server.Hits("/index.php/api/regAcc"), 1) << "nothing changed, nothing sent";
    EXPECT_TRUE(log.Contains("AccountDetails: event \"Unchanged\"")) << log.All();
    EXPECT_TRUE(Shot("AccountDetails-unchanged"));
    Tap(90, -230); // 返回
    WaitFor("Parent");

    Tap(270, -150); // 登出
    WaitFor("Login");
    EXPECT_EQ(accounts.server.Hits("/api/logout"), 1);
    EXPECT_EQ(Store().GetInt("SaveAccount"), 2) << "signed out";
    EXPECT_TRUE(Shot("Login-after-sign-out"));

    // The next child on this tablet is asked to sign in.
    StartApp();
    WaitFor("Login");
    EXPECT_EQ(accounts.server.Hits("/api/chkToken"), 1) << "a signed-out device is not checked";
}

} // namespace
// Leaving the word game ends its music and its fades: the home screen and the
// screens after it are neither scored by the game's music nor faded, and the
// Songs screen's first song starts (its own "Music", not the game's).
TEST_F(AppWalkthrough, LeavingTheWordGameEndsItsMusicAndFades) {
    using Brightwell::Quorrel::Utility::AudioSources;
    using Brightwell::Quorrel::Utility::SceneLoader;
    StartApp();
    ASSERT_TRUE(engine->LoadSceneNow("Home")) << log.All();
    engine->StepFrames(2, 1.0 / 60);
    VisitFromHome("WordGame", "Main", false);
    ASSERT_TRUE(AudioSources::instance && SceneLoader::instance) << log.All();
    engine->StepFrames(30, 1.0 / 60);
    EXPECT_TRUE(AudioSources::instance->MusicAudioSource()->isPlaying());
    EXPECT_GT(Heard(), 0.002f) << "the game's music plays";

    BackHome();
    EXPECT_FALSE(AudioSources::instance) << "the game's music outlives the game";
    EXPECT_FALSE(SceneLoader::instance) << "the game's loader fades the app's screens";
    engine->StepFrames(30, 1.0 / 60);
    EXPECT_LT(Heard(), 0.001f) << "the home screen is quiet";

    VisitFromHome("Songs", "Songs", true); // the first song starts
    EXPECT_FALSE(log.Contains("cannot call 'StartAudio'")) << log.All();
    BackHome();

    // Back into the game: its music and loader are made again.
    VisitFromHome("WordGame", "Main", false);
    EXPECT_TRUE(AudioSources::instance && SceneLoader::instance) << log.All();
}

} // namespace ShellTesting
