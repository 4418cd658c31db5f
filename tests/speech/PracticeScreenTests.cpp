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
    float SampleAt(double seconds) {
        if (!speaking) return 0;
        if (start < 0) start = seconds;
        const auto frame = static_cast<long long>((seconds - start) * clip->frequency());
        if (frame < 0 || frame >= clip->samples()) return 0;
        return clip->Samples()[static_cast<size_t>(frame)];
    }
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
    bool StepUntilReady() {
        auto* provider = engine->Find("Speech")->GetComponent<Sprekto::Components::LanguageModelProvider>();
        for (int i = 0; i < 600 && !screen->IsReady(); ++i) {
            engine->Step(1.0 / 60);
            EXPECT_TRUE(provider->WaitForBackgroundWork(std::chrono::seconds(120)));
        }
        return screen->IsReady();
    }
    // Bounded by frames.
    bool StepUntil(const std::function<bool()>& condition, int frames = 20000) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            engine->Step(1.0 / 60);
        }
        return condition();
    }

    // First, so that it resets before anything here is built.
    ProcessState::Scope processState;
    MemoryLogSink log;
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

    ASSERT_TRUE(engine->Find("Speech")->GetComponent<Sprekto::Components::MicrophoneSpeechSource>()->StartMicrophone());
    Tap("Canvas/Record"); // a new recognition, then a tap stops it and greets again
    EXPECT_TRUE(recognizer->IsRecognizing());
    Tap("Canvas/Record");
    EXPECT_EQ(Label(), MicrophoneExample::GreetingMessage);
    EXPECT_FALSE(recognizer->IsRecognizing());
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

TEST_F(PracticeScreen, WithoutAMicrophoneTheRecognitionEndsAndGreetsAgain) {
    microphone->SetDevices({});
    Open();
    ASSERT_TRUE(StepUntilReady()) << log.All();
    EXPECT_TRUE(log.Contains("no microphone is connected"));
    Tap("Canvas/Record");
    ASSERT_TRUE(StepUntil([&] { return Label() == MicrophoneExample::GreetingMessage; }, 600)) << Label();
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
    using namespace Sprekto::Components;
    speaker->clip = WavFile::Read(OKAVEL_COMMAND_WAV);
    ASSERT_TRUE(speaker->clip);
    auto* object = engine->CreateObject("Voice");
    auto* provider = object->AddComponent<ModelProvider>();
    provider->SetModel(ModelProvider::CreateModel(OKAVEL_DEMO_MODEL));
    ASSERT_TRUE(provider->Model()) << OKAVEL_DEMO_MODEL;
    auto* mic = object->AddComponent<MicrophoneSpeechSource>();
    mic->microphoneSettings = {0, 16000, 10, 0.1f};
    auto* recognizer = object->AddComponent<SpeechRecognizer>();
    recognizer->modelProvider = provider;
    recognizer->speechSource = mic;
    auto* control = object->AddComponent<VoiceControl>();
    control->recognizer = recognizer;
    control->commands.resize(2);
    control->commands[0].phrases = {"開始"};
    control->commands[1].phrases = {"停止"};
    std::vector<long long> started, stopped, results;
    control->commands[0].onSpoken.AddListener([&] { started.push_back(engine->frameCount()); });
    control->commands[1].onSpoken.AddListener([&] { stopped.push_back(engine->frameCount()); });
    control->Setup();
    EXPECT_EQ(recognizer->vocabulary.wordList, (std::vector<std::string>{"開始 停止", "[unk]"}));
    recognizer->resultReady.AddListener([&](const Sprekto::Core::Result& r) {
        results.push_back(engine->frameCount());
        log.Clear();
        Log::Info("heard " + r.text);
    });
    ASSERT_TRUE(mic->StartMicrophone());
    control->StartControl();
    speaker->speaking = true;
    engine->StepFrames(static_cast<int>(speaker->clip->length() * 60) + 30, 1.0 / 60);
    mic->StopMicrophone(); // the learner is done: the final result comes
    recognizer->WaitForDrainedWorker();
    ASSERT_TRUE(StepUntil([&] { return !recognizer->IsRecognizing(); }, 600)) << log.All();
    engine->StepFrames(3, 1.0 / 60);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(started, std::vector<long long>{results.back() + 1}) << log.All();
    EXPECT_TRUE(stopped.empty());
    control->StopControl();
}

} // namespace
