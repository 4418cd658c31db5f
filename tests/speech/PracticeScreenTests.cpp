// The speech-practice screen as a child uses it: the shipped scene loaded by the
// engine, the demo word model unpacked from the package archive, speech played
// into the headless microphone, taps through the pointer, and the label read.
#include "speech/examples/MicrophoneExample.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMicrophone.h"
#include "platform/audio/Microphone.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/services/HeadlessDevice.h"
#include "speech/components/VoiceControl.h"
#include "speech/native/VoskPINVOKE.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

using namespace Okavel;
using Sprekto::Components::Examples::MicrophoneExample;

std::filesystem::path SpeechContent() {
    return std::filesystem::path(OKAVEL_SOURCE_DIR_FOR_TESTS) / "content" / "speech";
}

// A recording heard from the moment the test speaks, then a quiet room.
struct Speaker {
    std::shared_ptr<AudioClip> clip;
    bool speaking = false;
    double start = -1;
    double latest = 0; // of the samples captured so far, since the speaking began
    float SampleAt(double seconds) {
        if (!speaking) return 0;
        if (start < 0) start = seconds;
        latest = std::max(latest, seconds - start);
        const auto frame = static_cast<long long>((seconds - start) * clip->frequency());
        if (frame < 0 || frame >= clip->samples()) return 0;
        return clip->Samples()[static_cast<size_t>(frame)];
    }
};

// Words said one after another with a pause between them, then nothing: where each
// word's speech begins and ends, in seconds of the clip.
struct Sentence {
    std::shared_ptr<AudioClip> clip;
    std::vector<double> begins, ends;
};

Sentence Say(const std::vector<std::string>& wavs, double pause) {
    Sentence sentence;
    constexpr int Rate = 16000;
    std::vector<float> samples(static_cast<size_t>(0.3 * Rate), 0.0F);
    for (const auto& wav : wavs) {
        if (!sentence.ends.empty()) samples.resize(samples.size() + static_cast<size_t>(pause * Rate), 0.0F);
        const auto word = WavFile::Read(wav);
        if (!word || word->frequency() != Rate || word->channels() != 1) return {};
        sentence.begins.push_back(double(samples.size()) / Rate);
        samples.insert(samples.end(), word->Samples().begin(), word->Samples().end());
        sentence.ends.push_back(double(samples.size()) / Rate);
    }
    sentence.clip = AudioClip::FromSamples("sentence", std::move(samples), 1, Rate);
    return sentence;
}

// The voice control on the demo word model, listening through the microphone for
// "開始" and "停止"; what it fires and when is recorded in frames.
struct CommandListener {
    Sprekto::Components::SpeechRecognizer* recognizer = nullptr;
    Sprekto::Components::MicrophoneSpeechSource* microphone = nullptr;
    Sprekto::Components::VoiceControl* control = nullptr;
    std::vector<long long> started, stopped, results;
};

class PracticeScreen : public ::testing::Test {
protected:
    PracticeScreen() {
        AudioSystem::Instance().ConfigureHeadless(48000, 2);
        Screen::SetSize(800, 600);
        Resources::SetRoot(SpeechContent());
        auto owned = std::make_unique<HeadlessDevice>(data.Path(), SpeechContent());
        device = owned.get();
        device->SetPermissionAnswer("android.permission.RECORD_AUDIO", true);
        Device::SetCurrent(std::move(owned));
        microphone = HeadlessMicrophone::Install();
        speaker->clip = WavFile::Read(OKAVEL_SPEECH_WAV);
        microphone->SetSource([s = speaker](double t) { return s->SampleAt(t); });
        engine = std::make_unique<Engine>();
        engine->SetContentRoot(SpeechContent());
    }
    ~PracticeScreen() override {
        engine.reset();
        Vosk::VoskPINVOKE::SetLibraryPath("");
        // Now, while the device's data folder still exists.
        ProcessState::Reset();
    }

    // `beforeStart` changes the loaded scene before its first frame.
    void Open(const std::function<void()>& beforeStart = {}) {
        ASSERT_TRUE(engine->LoadSceneNow("Practice")) << log.All();
        screen = engine->Find("Speech")->GetComponent<MicrophoneExample>();
        ASSERT_TRUE(screen);
        if (beforeStart) beforeStart();
        engine->Step(1.0 / 60);
    }
    std::string Label() { return engine->Find("Canvas/Board/Heard")->GetComponent<Text>()->text; }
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
    // The model is unpacked and loaded on background tasks, which the screen's
    // routine polls once a frame: between frames, wait for those tasks to end.
    bool StepUntilReady() { return StepWithBackgroundWork([&] { return screen->IsReady(); }); }
    // Set-up over, whether it ended ready or with a message.
    bool StepUntilSetUpEnds() {
        return StepWithBackgroundWork([&] { return Label() != MicrophoneExample::InitializationMessage; });
    }
    bool StepWithBackgroundWork(const std::function<bool()>& condition) {
        auto* provider = engine->Find("Speech")->GetComponent<Sprekto::Components::LanguageModelProvider>();
        for (int i = 0; i < 600 && !condition(); ++i) {
            engine->Step(1.0 / 60);
            EXPECT_TRUE(provider->WaitForBackgroundWork(std::chrono::seconds(120)));
        }
        return condition();
    }
    // Bounded by frames.
    bool StepUntil(const std::function<bool()>& condition, int frames = 20000) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            engine->Step(1.0 / 60);
        }
        return condition();
    }

    // Frames in which the recognizer's worker keeps up with the speech, as it does
    // on a device: after each frame, whatever the frame captured is decoded.
    bool StepWithWorker(Sprekto::Components::SpeechRecognizer* recognizer,
                        const std::function<bool()>& condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (condition()) return true;
            engine->Step(1.0 / 60);
            recognizer->WaitForDecodedSamples();
            if (voice.control) voice.control->WaitForDecodedCommands();
        }
        return condition();
    }
    // Frames in which the voice control's decoder keeps up, as it does on a device.
    bool StepWithDecoder(const std::function<bool()>& condition, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            engine->Step(1.0 / 60);
            voice.control->WaitForDecodedCommands();
        }
        return condition();
    }

    // Sets up `voice`: a voice control for "開始" (command 0) and "停止" (command 1)
    // on the demo word model, listening through the microphone.
    bool ListenForCommands() {
        using namespace Sprekto::Components;
        auto* object = engine->CreateObject("Voice");
        auto* provider = object->AddComponent<ModelProvider>();
        provider->SetModel(ModelProvider::CreateModel(OKAVEL_DEMO_MODEL));
        if (!provider->Model()) {
            ADD_FAILURE() << "no model at " << OKAVEL_DEMO_MODEL;
            return false;
        }
        voice.microphone = object->AddComponent<MicrophoneSpeechSource>();
        voice.microphone->microphoneSettings = {0, 16000, 10, 0.1f};
        voice.recognizer = object->AddComponent<SpeechRecognizer>();
        voice.recognizer->modelProvider = provider;
        voice.recognizer->speechSource = voice.microphone;
        voice.control = object->AddComponent<VoiceControl>();
        voice.control->recognizer = voice.recognizer;
        voice.control->commands.resize(2);
        voice.control->commands[0].phrases = {"開始"};
        voice.control->commands[1].phrases = {"停止"};
        voice.control->commands[0].onSpoken.AddListener(
            [this] { voice.started.push_back(engine->frameCount()); });
        voice.control->commands[1].onSpoken.AddListener(
            [this] { voice.stopped.push_back(engine->frameCount()); });
        voice.control->Setup();
        voice.recognizer->resultReady.AddListener([this](const Sprekto::Core::Result& r) {
            voice.results.push_back(engine->frameCount());
            log.Clear();
            Log::Info("heard " + r.text);
        });
        if (!voice.microphone->StartMicrophone()) return false;
        voice.control->StartControl();
        return true;
    }

    // First, so that it resets before anything here is built.
    ProcessState::Scope processState;
    MemoryLogSink log;
    CommandListener voice;
    Testing::TemporaryFolder data{"okavel-practice"};
    HeadlessDevice* device = nullptr;
    std::shared_ptr<HeadlessMicrophone> microphone;
    std::shared_ptr<Speaker> speaker = std::make_shared<Speaker>();
    std::unique_ptr<Engine> engine;
    MicrophoneExample* screen = nullptr;
};

TEST_F(PracticeScreen, SpokenWordsFromTheMicrophoneEndUpOnTheLabel) {
    ASSERT_TRUE(speaker->clip) << OKAVEL_SPEECH_WAV;
    Open();
    EXPECT_EQ(Label(), MicrophoneExample::InitializationMessage);
    Tap("Canvas/Record"); // during set-up: nothing
    ASSERT_TRUE(StepUntilReady()) << log.All();
    EXPECT_EQ(Label(), MicrophoneExample::GreetingMessage);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "okavel-cmn-words" / "am" / "final.mdl"));

    Tap("Canvas/Record");
    speaker->speaking = true;
    EXPECT_EQ(Label(), MicrophoneExample::RecognitionStartedMessage);
    // While the child speaks: the words so far, in grey.
    ASSERT_TRUE(StepUntil([&] { return Label().find("<color=grey>你好") != std::string::npos; }, 200000))
        << Label() << log.All();
    if (const char* shot = std::getenv("OKAVEL_PRACTICE_SCREENSHOT")) {
        EXPECT_TRUE(RenderToPng(800, 600, shot));
    }

    // Once the speech is over and the microphone gives out, the utterance settles.
    engine->StepFrames(static_cast<int>(speaker->clip->length() * 60) + 10, 1.0 / 60);
    auto* recognizer = engine->Find("Speech")->GetComponent<Sprekto::Components::SpeechRecognizer>();
    engine->Find("Speech")->GetComponent<Sprekto::Components::MicrophoneSpeechSource>()->StopMicrophone();
    recognizer->WaitForDrainedWorker();
    ASSERT_TRUE(StepUntil([&] { return !recognizer->IsRecognizing(); }, 600));
    EXPECT_EQ(Label(), " 你好 謝謝 <color=grey></color>");
    EXPECT_TRUE(log.Contains("MicrophoneExample: heard \"你好 謝謝\""));
    if (const char* shot = std::getenv("OKAVEL_PRACTICE_SCREENSHOT_FINAL")) {
        EXPECT_TRUE(RenderToPng(800, 600, shot));
    }

    ASSERT_TRUE(engine->Find("Speech")
                    ->GetComponent<Sprekto::Components::MicrophoneSpeechSource>()
                    ->StartMicrophone());
    Tap("Canvas/Record"); // a new recognition, then a tap stops it and greets again
    EXPECT_TRUE(recognizer->IsRecognizing());
    Tap("Canvas/Record");
    EXPECT_EQ(Label(), MicrophoneExample::GreetingMessage);
    EXPECT_FALSE(recognizer->IsRecognizing());
}

// A child says 你好, pauses for a second, then says 謝謝, and the microphone stays
// open: each word settles on its own once the pause after it is long enough,
// never only when the microphone closes.
TEST_F(PracticeScreen, EachWordSettlesAfterItsPauseWhileTheMicrophoneStaysOpen) {
    const auto sentence = Say({OKAVEL_NI_HAO_WAV, OKAVEL_XIE_XIE_WAV}, 1.0);
    ASSERT_TRUE(sentence.clip);
    speaker->clip = sentence.clip;
    Open();
    ASSERT_TRUE(StepUntilReady()) << log.All();
    auto* recognizer = engine->Find("Speech")->GetComponent<Sprekto::Components::SpeechRecognizer>();
    std::vector<std::string> heard;
    std::vector<double> heardAt; // how much of the sentence had been captured
    recognizer->resultReady.AddListener([&](const Sprekto::Core::Result& r) {
        heard.push_back(r.text);
        heardAt.push_back(speaker->latest);
    });
    Tap("Canvas/Record");
    speaker->speaking = true;
    // The first word settles on the screen on its own, during the pause.
    ASSERT_TRUE(StepWithWorker(
        recognizer, [&] { return !heard.empty(); }, sentence.ends.back() + 5))
        << Label();
    EXPECT_EQ(Label().rfind(" 你好 <color=grey>", 0), 0U) << Label();
    if (const char* shot = std::getenv("OKAVEL_PRACTICE_SCREENSHOT_PAUSE")) {
        EXPECT_TRUE(RenderToPng(800, 600, shot));
    }
    ASSERT_TRUE(StepWithWorker(
        recognizer, [&] { return heard.size() >= 2; }, sentence.ends.back() + 5))
        << "heard " << heard.size() << " final results; " << Label();

    EXPECT_EQ(heard, (std::vector<std::string>{"你好", "謝謝"}));
    for (size_t w = 0; w < heardAt.size(); ++w)
        std::printf("final result %zu: %.0f ms after its word ended\n", w + 1,
                    (heardAt[w] - sentence.ends[w]) * 1000);
    for (size_t w = 0; w < heardAt.size(); ++w)
        EXPECT_LT(heardAt[w] - sentence.ends[w], 1.2) << "word " << w + 1 << " settled late";
    EXPECT_TRUE(recognizer->IsRecognizing()) << "the microphone is still open";
    EXPECT_EQ(Label(), " 你好 謝謝 <color=grey></color>");
    // Quiet goes on: nothing more is heard.
    StepWithWorker(
        recognizer, [] { return false; }, 2);
    EXPECT_EQ(heard.size(), 2U);
}

TEST_F(PracticeScreen, ARefusedPermissionIsShownAndTheButtonStaysOff) {
    device->SetPermissionAnswer("android.permission.RECORD_AUDIO", false);
    Open();
    engine->StepFrames(3, 1.0 / 60);
    EXPECT_EQ(Label(), "權限請求失敗");
    Tap("Canvas/Record");
    EXPECT_EQ(Label(), "權限請求失敗");
    EXPECT_FALSE(screen->IsReady());
}

// A model that cannot be installed (here: none in the package) is told to the
// child in a few words of their language; our English details go to the log.
TEST_F(PracticeScreen, AFailedSetUpShowsTheChildAShortMessageAndLogsTheDetails) {
    Sprekto::Components::LanguageModelProvider* provider = nullptr;
    Open([&] {
        provider = engine->Find("Speech")->GetComponent<Sprekto::Components::LanguageModelProvider>();
        provider->speechModels = {
            {Sprekto::Components::LanguageId::ChineseTraditional, "speech/models/no-such-model"}};
    });
    for (int i = 0; i < 600 && Label() == MicrophoneExample::InitializationMessage; ++i) {
        engine->Step(1.0 / 60);
        ASSERT_TRUE(provider->WaitForBackgroundWork(std::chrono::seconds(120)));
    }
    EXPECT_EQ(Label(), MicrophoneExample::SetUpFailedMessage) << log.All();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MicrophoneExample: ")) << log.All();
    EXPECT_FALSE(screen->IsReady());
}

TEST_F(PracticeScreen, ALanguageWithoutAModelFallsBackToEnglish) {
    Sprekto::Components::LanguageModelProvider* provider = nullptr;
    Open([&] {
        provider = engine->Find("Speech")->GetComponent<Sprekto::Components::LanguageModelProvider>();
        provider->speechModels = {
            {Sprekto::Components::LanguageId::English, "speech/models/okavel-cmn-words"}};
    });
    ASSERT_TRUE(StepUntilReady()) << log.All();
    EXPECT_TRUE(log.Contains("Fallback from ChineseTraditional to English")) << log.All();
    auto* dropdown = engine->Find("Canvas/Language")->GetComponent<Dropdown>();
    EXPECT_EQ(dropdown->options, std::vector<std::string>{"English"});
    EXPECT_TRUE(provider->Model());
}

TEST_F(PracticeScreen, WithoutLibvoskTheTapShowsTheCrashMessage) {
    Vosk::VoskPINVOKE::SetLibraryPath("/nonexistent/libvosk.so");
    Open();
    ASSERT_TRUE(StepUntilReady()) << log.All();
    Tap("Canvas/Record");
    EXPECT_EQ(Label(), MicrophoneExample::RecognizerCrashedMessage);
    EXPECT_TRUE(log.Contains("Model of model provider is null"));
}

TEST_F(PracticeScreen, WithoutAMicrophoneTheScreenSaysSoAndTheButtonStaysOff) {
    microphone->SetDevices({});
    Open();
    ASSERT_TRUE(StepUntilSetUpEnds()) << log.All();
    EXPECT_EQ(Label(), MicrophoneExample::NoMicrophoneMessage);
    EXPECT_TRUE(log.Contains("no microphone is connected"));
    if (const char* shot = std::getenv("OKAVEL_PRACTICE_SCREENSHOT_NO_MICROPHONE")) {
        EXPECT_TRUE(RenderToPng(800, 600, shot));
    }
    Tap("Canvas/Record");
    EXPECT_EQ(Label(), MicrophoneExample::NoMicrophoneMessage);
    EXPECT_FALSE(screen->IsReady());
    EXPECT_FALSE(engine->Find("Speech")->GetComponent<Sprekto::Components::SpeechRecognizer>()->IsRecognizing());
}

TEST_F(PracticeScreen, ChoosingAnotherLanguageWhileListeningStopsAndReloads) {
    Open();
    ASSERT_TRUE(StepUntilReady()) << log.All();
    Tap("Canvas/Record");
    speaker->speaking = true;
    auto* recognizer = engine->Find("Speech")->GetComponent<Sprekto::Components::SpeechRecognizer>();
    EXPECT_TRUE(recognizer->IsRecognizing());
    auto* dropdown = engine->Find("Canvas/Language")->GetComponent<Dropdown>();
    ASSERT_EQ(dropdown->options, (std::vector<std::string>{"ChineseTraditional", "Chinese"}));
    dropdown->SetValue(1);
    engine->Step(1.0 / 60);
    EXPECT_FALSE(recognizer->IsRecognizing());
    EXPECT_EQ(Label(), MicrophoneExample::InitializationMessage);
    Tap("Canvas/Record"); // switching: nothing
    EXPECT_FALSE(recognizer->IsRecognizing());
    ASSERT_TRUE(StepUntilReady()) << log.All();
    EXPECT_EQ(Label(), MicrophoneExample::GreetingMessage);
}

// A spoken command through the microphone, on the demo word model: its event
// fires once, in the frame after the final result that holds it.
TEST_F(PracticeScreen, ASpokenCommandFiresItsEventInTheFrameAfterItsResult) {
    speaker->clip = WavFile::Read(OKAVEL_COMMAND_WAV);
    ASSERT_TRUE(speaker->clip);
    ASSERT_TRUE(ListenForCommands());
    EXPECT_EQ(voice.recognizer->vocabulary.wordList, (std::vector<std::string>{"開始 停止", "[unk]"}));
    speaker->speaking = true;
    engine->StepFrames(static_cast<int>(speaker->clip->length() * 60) + 30, 1.0 / 60);
    voice.microphone->StopMicrophone(); // the learner is done: the final result comes
    voice.recognizer->WaitForDrainedWorker();
    ASSERT_TRUE(StepWithDecoder([&] { return !voice.recognizer->IsRecognizing(); }, 600)) << log.All();
    StepWithDecoder([] { return false; }, 3);
    ASSERT_FALSE(voice.results.empty());
    EXPECT_EQ(voice.started, std::vector<long long>{voice.results.back() + 1}) << log.All();
    EXPECT_TRUE(voice.stopped.empty());
    voice.control->StopControl();
}

// Two commands a second apart while the microphone stays open: each fires once,
// in the frame after its own final result, without waiting for the microphone.
TEST_F(PracticeScreen, CommandsASecondApartFireOnceEachWhileTheMicrophoneStaysOpen) {
    const auto sentence = Say({OKAVEL_KAI_SHI_WAV, OKAVEL_TING_ZHI_WAV}, 1.0);
    ASSERT_TRUE(sentence.clip);
    speaker->clip = sentence.clip;
    ASSERT_TRUE(ListenForCommands());
    speaker->speaking = true;
    ASSERT_TRUE(StepWithWorker(
        voice.recognizer, [&] { return !voice.stopped.empty(); }, sentence.ends.back() + 5))
        << voice.results.size() << " final results; " << log.All();
    StepWithWorker(
        voice.recognizer, [] { return false; }, 2);
    ASSERT_EQ(voice.results.size(), 2U) << log.All();
    EXPECT_EQ(voice.started, std::vector<long long>{voice.results[0] + 1});
    EXPECT_EQ(voice.stopped, std::vector<long long>{voice.results[1] + 1});
    EXPECT_TRUE(voice.recognizer->IsRecognizing());
    voice.control->StopControl();
}

} // namespace
