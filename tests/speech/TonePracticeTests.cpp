// The word-and-tone practice as a child uses it: the shipped scene, the demo word
// model unpacked from the package archive, espeak-ng's words played into the
// headless microphone after a tap on the microphone button, and what the screen
// then shows, plays and saves; then the parents' page on what was saved.
#include "speech/practice/PracticeCalendar.h"
#include "speech/practice/PracticeLogPage.h"
#include "speech/practice/PracticeProgress.h"
#include "speech/practice/ToneCardPainter.h"
#include "speech/practice/TonePractice.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMicrophone.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/services/HeadlessDevice.h"
#include "platform/services/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "speech/components/LanguageModelProvider.h"
#include "speech/native/VoskPINVOKE.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Okavel;
using Sprekto::Practice::TonePractice;

std::filesystem::path SpeechContent() {
    return std::filesystem::path(OKAVEL_SOURCE_DIR_FOR_TESTS) / "content" / "speech";
}

// A recording heard from the moment the child starts speaking, then a quiet room.
struct Speaker {
    std::shared_ptr<AudioClip> clip;
    bool speaking = false;
    double start = -1;
    float SampleAt(double seconds) {
        if (!speaking || !clip) return 0;
        if (start < 0) start = seconds;
        const auto frame = static_cast<long long>((seconds - start) * clip->frequency());
        if (frame < 0 || frame >= clip->samples()) return 0;
        return clip->Samples()[static_cast<size_t>(frame)];
    }
    void Say(const std::string& wav) {
        clip = wav.empty() ? nullptr : WavFile::Read(wav);
        start = -1;
        speaking = true;
    }
};

constexpr int Today = 20817; // 2026-12-30

class TonePracticeScreen : public ::testing::Test {
protected:
    TonePracticeScreen() {
        AudioSystem::Instance().ConfigureHeadless(48000, 2);
        Screen::SetSize(1280, 720);
        Resources::SetRoot(SpeechContent());
        auto owned = std::make_unique<HeadlessDevice>(data.Path(), SpeechContent());
        owned->SetPermissionAnswer("android.permission.RECORD_AUDIO", true);
        Device::SetCurrent(std::move(owned));
        microphone = HeadlessMicrophone::Install();
        microphone->SetSource([s = speaker](double t) { return s->SampleAt(t); });
        Sprekto::Practice::PracticeCalendar::SetSource([this] { return today; });
        StartEngine();
    }
    ~TonePracticeScreen() override {
        engine.reset();
        Vosk::VoskPINVOKE::SetLibraryPath("");
        ProcessState::Reset();
    }
    void StartEngine() {
        engine = std::make_unique<Engine>();
        engine->SetContentRoot(SpeechContent());
    }
    // As after the app was closed: a new engine, the store read again from its file.
    void Restart() {
        engine.reset();
        KeyValueStore::SetDefault(nullptr);
        StartEngine();
    }

    void Open() {
        ASSERT_TRUE(engine->LoadSceneNow("TonePractice")) << log.All();
        screen = engine->Find("Practice")->GetComponent<TonePractice>();
        ASSERT_TRUE(screen);
        engine->Step(1.0 / 60);
        auto* provider = engine->Find("Speech")->GetComponent<Sprekto::Components::LanguageModelProvider>();
        for (int i = 0; i < 600 && screen->CurrentState() == TonePractice::State::SettingUp; ++i) {
            engine->Step(1.0 / 60);
            ASSERT_TRUE(provider->WaitForBackgroundWork(std::chrono::seconds(120)));
        }
        ASSERT_EQ(screen->CurrentState(), TonePractice::State::Ready) << Shown("Canvas/Message") << log.All();
    }
    std::string Shown(const std::string& path) { return engine->Find(path)->GetComponent<Text>()->text; }
    bool Visible(const std::string& path) {
        auto* object = engine->Find(path); // finds only what is active
        return object && object->activeInHierarchy();
    }
    void Tap(const std::string& path) {
        auto* rect = dynamic_cast<RectTransform*>(engine->Find(path)->transform());
        auto corners = rect->GetWorldCorners();
        auto* canvas = engine->Find("Canvas")->GetComponent<Canvas>();
        Vector2 at =
            canvas->WorldToScreen({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0});
        Input::PressPointer(at);
        engine->Step(1.0 / 60);
        Input::ReleasePointer(at);
        engine->Step(1.0 / 60);
    }
    // The child taps the microphone and says the word in `wav` (empty: says nothing);
    // frames run with the recognizer keeping up, as on a device, until the screen
    // has answered or gone back to its prompt.
    void SayToTheScreen(const std::string& wav) {
        Tap("Canvas/Listen");
        ASSERT_EQ(screen->CurrentState(), TonePractice::State::Listening) << log.All();
        speaker->Say(wav);
        SayToTheScreenWhileListening();
    }
    void SayToTheScreenWhileListening() {
        auto* recognizer = engine->Find("Speech")->GetComponent<Sprekto::Components::SpeechRecognizer>();
        for (int i = 0; i < 60 * 15 && screen->CurrentState() == TonePractice::State::Listening; ++i) {
            engine->Step(1.0 / 60);
            recognizer->WaitForDecodedSamples();
            recognizer->WaitForDrainedWorker(); // once the word has ended
        }
        speaker->speaking = false;
        ASSERT_NE(screen->CurrentState(), TonePractice::State::Listening) << log.All();
    }
    int LitStars() {
        int lit = 0;
        for (const char* star : {"Canvas/Stars/One", "Canvas/Stars/Two", "Canvas/Stars/Three"}) {
            const auto& sprite = engine->Find(star)->GetComponent<Image>()->sprite;
            lit += sprite && sprite->name.find("star-on") != std::string::npos ? 1 : 0;
        }
        return lit;
    }
    // Pixels of a drawn texture (the tone strip, the live line) close to a colour.
    int PixelsLike(const std::string& path, Color color) {
        const auto& texture = engine->Find(path)->GetComponent<RawImage>()->texture;
        if (!texture) return 0;
        const auto& p = texture->pixels();
        int count = 0;
        for (std::size_t i = 0; i + 3 < p.size(); i += 4)
            if (p[i + 3] > 200 && std::abs(p[i] - color.r * 255) < 20 &&
                std::abs(p[i + 1] - color.g * 255) < 20 && std::abs(p[i + 2] - color.b * 255) < 20)
                ++count;
        return count;
    }
    Sprekto::Practice::WordProgress Saved(const std::string& word) {
        return Sprekto::Practice::PracticeProgress(KeyValueStore::Default()).Get(word);
    }

    ProcessState::Scope processState;
    MemoryLogSink log;
    Testing::TemporaryFolder data{"okavel-tone-practice"};
    std::shared_ptr<HeadlessMicrophone> microphone;
    std::shared_ptr<Speaker> speaker = std::make_shared<Speaker>();
    std::unique_ptr<Engine> engine;
    TonePractice* screen = nullptr;
    int today = Today;
};

TEST_F(TonePracticeScreen, TheCardShowsTheFirstWordWithItsPinyinAndPlaysItsClip) {
    Open();
    ASSERT_TRUE(screen->Word());
    EXPECT_EQ(Shown("Canvas/Card/Characters"), "蘋果");
    EXPECT_EQ(Shown("Canvas/Card/Pinyin"), "píng guǒ");
    EXPECT_EQ(Shown("Canvas/Message"), TonePractice::PromptMessage);
    EXPECT_EQ(Shown("Canvas/SetProgress"), "1 / 5");
    EXPECT_EQ(screen->CurrentSet().size(), 5U);
    EXPECT_TRUE(Visible("Canvas/Listen"));
    EXPECT_FALSE(Visible("Canvas/Answer"));
    EXPECT_EQ(LitStars(), 0);
    Tap("Canvas/Card/Picture");
    auto* voice = engine->Find("Practice/Voice")->GetComponent<AudioSource>();
    EXPECT_TRUE(voice->isPlaying());
    ASSERT_TRUE(voice->clip);
    EXPECT_GT(voice->clip->length(), 0.3F);
}

// What a child says to the card of 蘋果 (píng guǒ), and what the screen makes of it.
struct Try {
    const char* what;
    const char* wav;
    int stars;
    const char* message;
    std::vector<std::size_t> pulsing;
};

TEST_F(TonePracticeScreen, EachTryEarnsItsStarsAndIsSaved) {
    const std::vector<Try> tries = {
        {"the word with its tones", OKAVEL_TONE_PING_GUO_WAV, 3, "太棒了！", {}},
        {"a child's high voice", OKAVEL_TONE_PING_GUO_CHILD_WAV, 3, "太棒了！", {}},
        {"the second syllable level (guo1 for guo3)", OKAVEL_TONE_PING_GUO_LEVEL_WAV, 2, "很接近了！", {1}},
        {"another word (老師)", OKAVEL_TONE_LAO_SHI_WAV, 0, TonePractice::TryAgainMessage, {}},
    };
    Open();
    int triesSaved = 0;
    for (const auto& t : tries) {
        SCOPED_TRACE(t.what);
        SayToTheScreen(t.wav);
        ASSERT_EQ(screen->CurrentState(), TonePractice::State::Answered) << log.All();
        ASSERT_TRUE(screen->Answer());
        EXPECT_EQ(screen->Answer()->stars, t.stars) << "heard \"" << screen->Answer()->heardText << "\"";
        EXPECT_EQ(Shown("Canvas/Message"), t.message);
        EXPECT_EQ(screen->PulsingSyllables(), t.pulsing);
        EXPECT_TRUE(Visible("Canvas/Answer"));
        EXPECT_FALSE(Visible("Canvas/Listen"));
        // The child's pitch over the shapes: green where it follows, orange where not;
        // the live line drew the voice while it sounded.
        using Painter = Sprekto::Practice::ToneCardPainter;
        const int green = PixelsLike("Canvas/Card/Shapes", Painter::FollowsColor);
        const int orange = PixelsLike("Canvas/Card/Shapes", Painter::StraysColor);
        if (t.stars == 0) {
            EXPECT_EQ(green + orange, 0) << "another word's pitch says nothing of these tones";
        } else if (t.stars == 2) {
            EXPECT_GT(orange, 0);
        } else if (t.stars == 3) {
            EXPECT_LT(orange, green);
        }
        EXPECT_GT(PixelsLike("Canvas/PitchLine", {0.36F, 0.49F, 0.84F, 1}), 0);
        EXPECT_GE(screen->AnswerDelay(), 0);
        EXPECT_LE(screen->AnswerDelay(), 0.5);
        // The stars pop in with the star sound.
        engine->StepFrames(60, 1.0 / 60);
        EXPECT_EQ(LitStars(), t.stars);
        EXPECT_EQ(Saved("蘋果").tries, ++triesSaved);
        if (const char* shots = std::getenv("OKAVEL_TONE_SCREENSHOTS")) {
            EXPECT_TRUE(RenderToPng(
                1280, 720, std::filesystem::path(shots) / ("answer-" + std::to_string(triesSaved) + ".png")));
        }
        // A wrong tone has the word said again after the chime.
        if (!t.pulsing.empty()) {
            engine->StepFrames(15, 1.0 / 60);
            EXPECT_TRUE(engine->Find("Practice/Voice")->GetComponent<AudioSource>()->isPlaying());
        }
        // The child's own voice, beside the model's.
        Tap("Canvas/Answer/Mine");
        auto* voice = engine->Find("Practice/Voice")->GetComponent<AudioSource>();
        EXPECT_TRUE(voice->isPlaying());
        EXPECT_EQ(voice->clip->name, "my voice");
        Tap("Canvas/Answer/Again");
        ASSERT_EQ(screen->CurrentState(), TonePractice::State::Listening);
        Tap("Canvas/Listen"); // changed their mind: back to the card
        ASSERT_EQ(screen->CurrentState(), TonePractice::State::Ready);
    }
    const auto saved = Saved("蘋果");
    EXPECT_EQ(saved.bestStars, 3);
    EXPECT_EQ(saved.lastPractised, Today);
    EXPECT_EQ(saved.missedTones[2], 1) << "the third tone of guǒ";
}

TEST_F(TonePracticeScreen, SilenceBringsThePromptBackAndSavesNothing) {
    Open();
    SayToTheScreen("");
    EXPECT_EQ(screen->CurrentState(), TonePractice::State::Ready);
    EXPECT_EQ(Shown("Canvas/Message"), TonePractice::PromptMessage);
    EXPECT_FALSE(screen->Answer());
    EXPECT_EQ(LitStars(), 0);
    EXPECT_FALSE(KeyValueStore::Default().HasKey("TonePractice/蘋果"));
}

TEST_F(TonePracticeScreen, ProgressSurvivesARestartAndShowsOnTheParentsPage) {
    Open();
    SayToTheScreen(OKAVEL_TONE_PING_GUO_LEVEL_WAV);
    ASSERT_EQ(screen->Answer()->stars, 2);
    Tap("Canvas/Answer/Again");
    speaker->Say(OKAVEL_TONE_PING_GUO_WAV);
    SayToTheScreenWhileListening();
    ASSERT_EQ(screen->Answer()->stars, 3);
    Tap("Canvas/Answer/Next");
    EXPECT_EQ(Shown("Canvas/Card/Characters"), "你好");
    EXPECT_EQ(Shown("Canvas/SetProgress"), "2 / 5");

    // The next day, after the app was closed: 蘋果 moved up a box, so the set
    // starts with the words that still need practice.
    today = Today + 1;
    Restart();
    Open();
    EXPECT_EQ(Saved("蘋果").box, 2);
    EXPECT_EQ(Shown("Canvas/Card/Characters"), "你好");
    EXPECT_EQ(Saved("蘋果").bestStars, 3);

    ASSERT_TRUE(engine->LoadSceneNow("PracticeLog")) << log.All();
    engine->StepFrames(2, 1.0 / 60);
    auto* page = engine->Find("Record")->GetComponent<Sprekto::Practice::PracticeLogPage>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->TriesByDay()[12], 2) << "yesterday's tries";
    EXPECT_EQ(page->MostMissed(), (std::vector<std::pair<int, int>>{{3, 1}})) << "guǒ said level once";
    EXPECT_EQ(Shown("Canvas/Tones/Tone0"), "第三聲：錯了 1 次");
    EXPECT_EQ(page->TriesByDay()[13], 0);
    EXPECT_EQ(page->WordsByStars()[2], (std::vector<std::string>{"蘋果"}));
    EXPECT_TRUE(engine->Find("Canvas/Words/Column3/Card 蘋果"));
    EXPECT_GT(dynamic_cast<RectTransform*>(engine->Find("Canvas/Days/Bar12")->transform())->sizeDelta().y,
              dynamic_cast<RectTransform*>(engine->Find("Canvas/Days/Bar13")->transform())->sizeDelta().y);
    if (const char* shots = std::getenv("OKAVEL_TONE_SCREENSHOTS")) {
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 1280}}) {
            Screen::SetSize(w, h);
            engine->StepFrames(2, 1.0 / 60);
            EXPECT_TRUE(RenderToPng(
                w, h, std::filesystem::path(shots) / ("parent-page-" + std::to_string(w) + ".png")));
        }
    }
}

TEST_F(TonePracticeScreen, ADamagedEntryStartsOnlyThatWordAgain) {
    {
        Sprekto::Practice::PracticeProgress progress(KeyValueStore::Default());
        ASSERT_TRUE(progress.Record("你好", Today - 1, 3, {}));
    }
    KeyValueStore::Default().SetString("TonePractice/蘋果", "{\"bestStars\": 3, \"tries\": ");
    ASSERT_TRUE(KeyValueStore::Default().Save());
    Open();
    EXPECT_TRUE(log.Contains("the saved practice of 蘋果 is damaged")) << log.All();
    EXPECT_EQ(Saved("你好").bestStars, 3);
    SayToTheScreen(OKAVEL_TONE_PING_GUO_WAV);
    EXPECT_EQ(Saved("蘋果").tries, 1);
    EXPECT_EQ(Saved("你好").tries, 1);
}

} // namespace
