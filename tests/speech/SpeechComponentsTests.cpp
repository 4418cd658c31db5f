// The speech scene components on the real libvosk with the generated tone model:
// the language model provider on a real package archive, the clip and microphone
// sources on the headless microphone, the recognizer component with its checks,
// grammar and closing events, and the voice-command decoder.
#include "SpeechTestSupport.h"
#include "ZipTestArchive.h"

#include "speech/components/ClipSpeechSource.h"
#include "speech/components/CommandDecoder.h"
#include "speech/components/CommandWords.h"
#include "speech/components/LanguageModelProvider.h"
#include "speech/components/MicrophoneSpeechSource.h"
#include "speech/components/OutputSpeechSource.h"
#include "speech/components/SpeechRecognizer.h"
#include "speech/components/VoiceActivityDetector.h"
#include "speech/components/VoiceControl.h"
#include "speech/native/Model.h"
#include "speech/native/VoskPINVOKE.h"
#include "tools/voskmodel/ToneModel.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMicrophone.h"
#include "platform/audio/Microphone.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace Sprekto::Components;
using namespace Okavel;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A package archive holding the tone model under assets/speech/tone.
void WritePackage(const fs::path& archive, const fs::path& model) {
    SpeechTest::ZipTestArchive zip(archive.string());
    for (const auto& entry : fs::recursive_directory_iterator(model))
        if (entry.is_regular_file())
            zip.File("assets/speech/tone/" + fs::relative(entry.path(), model).generic_string(),
                     ReadAll(entry.path()));
    zip.Close();
}

class SpeechComponents : public ::testing::Test {
protected:
    SpeechComponents() {
        AudioSystem::Instance().ConfigureHeadless(48000, 2);
        Vosk::VoskPINVOKE::SetLibraryPath("");
        fs::create_directories(readOnly);
        WritePackage(readOnly / "okavel.obb", SpeechTest::ToneModelFolder());
        auto owned = std::make_unique<HeadlessDevice>(persistent, readOnly);
        device = owned.get();
        Device::SetCurrent(std::move(owned));
        microphone = HeadlessMicrophone::Install();
        engine = std::make_unique<Engine>();
        speech = engine->CreateObject("Speech");
    }
    ~SpeechComponents() override {
        engine.reset();
        Microphone::SetBackend(nullptr);
        Vosk::VoskPINVOKE::SetLibraryPath("");
    }

    LanguageModelProvider* Provider() {
        auto* provider = speech->AddComponent<LanguageModelProvider>();
        provider->speechModels = {{LanguageId::English, "speech/tone"}, {LanguageId::Chinese, "speech/tone"}};
        return provider;
    }
    std::vector<fs::path> InstalledFolders() const {
        std::vector<fs::path> folders;
        for (const auto& entry : fs::directory_iterator(persistent))
            if (entry.is_directory()) folders.push_back(entry.path());
        return folders;
    }
    bool StepUntil(const std::function<bool()>& condition, int frames = 20000) {
        for (int i = 0; i < frames && !condition(); ++i)
            engine->Step(1.0 / 60);
        return condition();
    }
    // Recognizes a clip of one block to its end; how the recognition ended.
    struct Ending {
        int finished = 0, crashed = 0;
        std::string failure;
    };
    Ending RecognizeToTheEnd(SpeechRecognizer* recognizer) {
        // Shared with the listeners, which outlive this call.
        auto ending = std::make_shared<Ending>();
        recognizer->finished.AddListener([ending] { ++ending->finished; });
        recognizer->crashed.AddListener([ending] { ++ending->crashed; });
        recognizer->StartRecognition();
        engine->StepFrames(3, 1.0 / 60); // the clip is one block: dry by now
        recognizer->WaitForDrainedWorker();
        EXPECT_TRUE(StepUntil([&] { return !recognizer->IsRecognizing(); }, 600));
        ending->failure = recognizer->FailureMessage();
        return *ending;
    }

    MemoryLogSink log;
    fs::path root = SpeechTest::ScratchFolder("components");
    fs::path readOnly = root / "data";
    fs::path persistent = root / "persistent";
    HeadlessDevice* device = nullptr;
    std::shared_ptr<HeadlessMicrophone> microphone;
    std::unique_ptr<Engine> engine;
    GameObject* speech = nullptr;
};

// Two quick language loads on one data folder (two screens, or two programs):
// the second waits for the first's install and finds its model by the tag,
// instead of unpacking again over it and adding an entry of its own.
TEST_F(SpeechComponents, TwoFirstLoadsAtOnceInstallOneModelAndBothUseIt) {
    auto* first = Provider();
    auto* second = engine->CreateObject("Speech again")->AddComponent<LanguageModelProvider>();
    second->speechModels = first->speechModels;
    first->Initialize();
    second->Initialize();
    auto one = first->LoadLanguageModelAsync(LanguageId::English);
    auto other = second->LoadLanguageModelAsync(LanguageId::English);
    ASSERT_TRUE(first->WaitForBackgroundWork(std::chrono::seconds(60)));
    ASSERT_TRUE(second->WaitForBackgroundWork(std::chrono::seconds(60)));
    EXPECT_TRUE(first->Model()) << log.All();
    EXPECT_TRUE(second->Model()) << log.All();
    Sprekto::Core::ModelRepository library(persistent.string());
    EXPECT_EQ(library.Models().size(), 1u) << "each load installed a model of its own";
}

TEST_F(SpeechComponents, ProviderInstallsOnceFindsByTagAndReinstallsANewerArchive) {
    auto* provider = Provider();
    provider->LoadLanguageModel(LanguageId::English); // before Initialize: nothing
    EXPECT_FALSE(provider->Model());
    provider->Initialize();
    provider->LoadLanguageModel(LanguageId::English);
    ASSERT_TRUE(provider->Model()) << log.All();
    ASSERT_EQ(InstalledFolders().size(), 1u);
    Sprekto::Core::ModelRepository library(persistent.string());
    ASSERT_EQ(library.Models().size(), 1u);
    const auto tag = provider->CreateModelTagForLanguage(LanguageId::English);
    EXPECT_EQ(library.Models()[0].tag,
              "{\"language\":10,\"lastWriteTime\":" + std::to_string(tag.lastWriteTime) + "}");
    EXPECT_TRUE(tag.Equals(library.Models()[0].tag));
    EXPECT_FALSE(tag.Equals("not json"));

    // A later start: found by its tag, nothing unpacked.
    const auto installed = fs::last_write_time(InstalledFolders()[0] / "am" / "final.mdl");
    auto* again = Provider();
    again->Initialize();
    again->LoadLanguageModel(LanguageId::English);
    EXPECT_TRUE(again->Model());
    EXPECT_EQ(fs::last_write_time(InstalledFolders()[0] / "am" / "final.mdl"), installed);
    EXPECT_EQ(Sprekto::Core::ModelRepository(persistent.string()).Models().size(), 1u);

    // Unsupported: logged with the language's name, the model stays.
    again->LoadLanguageModel(LanguageId::Thai);
    EXPECT_TRUE(log.Contains("Thai Language not supported"));
    EXPECT_TRUE(again->Model());

    // A shipped update: the archive's time changes, so the model is unpacked again.
    fs::last_write_time(readOnly / "okavel.obb",
                        fs::last_write_time(readOnly / "okavel.obb") + std::chrono::hours(1));
    auto* updated = Provider();
    updated->Initialize();
    updated->LoadLanguageModel(LanguageId::English);
    EXPECT_TRUE(updated->Model());
    EXPECT_EQ(Sprekto::Core::ModelRepository(persistent.string()).Models().size(), 2u);
}

TEST_F(SpeechComponents, ADamagedOrDeletedModelFolderIsUnpackedAgain) {
    auto* provider = Provider();
    provider->Initialize();
    provider->LoadLanguageModel(LanguageId::Chinese);
    ASSERT_TRUE(provider->Model());
    const auto folder = InstalledFolders().at(0);
    provider->SetModel(nullptr);
    for (const char* damage : {"shrunk", "deleted"}) {
        if (std::string(damage) == "shrunk")
            std::ofstream(folder / "am" / "final.mdl", std::ios::trunc) << "x";
        else
            fs::remove_all(folder);
        auto* next = Provider();
        next->Initialize();
        next->LoadLanguageModel(LanguageId::Chinese);
        EXPECT_TRUE(next->Model()) << damage << log.All();
        EXPECT_GT(fs::file_size(folder / "am" / "final.mdl"), 1u) << damage;
    }
}

TEST_F(SpeechComponents, AMissingArchiveFailsTheAsyncLoadWithItsError) {
    fs::remove(readOnly / "okavel.obb");
    auto* provider = Provider();
    auto init = provider->InitializeAsync();
    ASSERT_TRUE(provider->WaitForBackgroundWork(std::chrono::seconds(60)));
    ASSERT_TRUE(init.IsReady());
    auto load = provider->LoadLanguageModelAsync(LanguageId::English);
    ASSERT_TRUE(provider->WaitForBackgroundWork(std::chrono::seconds(60)));
    ASSERT_TRUE(load.IsReady());
    EXPECT_TRUE(load.Failed());
    EXPECT_FALSE(provider->Model());
}

TEST_F(SpeechComponents, RecognizerChecksItsInputsInOrder) {
    auto* recognizer = speech->AddComponent<SpeechRecognizer>();
    EXPECT_EQ(recognizer->FindError(), "Model provider not set");
    auto* provider = Provider();
    recognizer->modelProvider = provider;
    EXPECT_EQ(recognizer->FindError(), "Model of model provider is null");
    provider->SetModel(ModelProvider::CreateModel(SpeechTest::ToneModelFolder().string()));
    EXPECT_EQ(recognizer->FindError(), "Speech source not set");
    auto* clip = speech->AddComponent<ClipSpeechSource>();
    recognizer->speechSource = clip;
    EXPECT_EQ(recognizer->FindError(), "Speech source sample rate value cannot be used");
    recognizer->StartRecognition();
    EXPECT_FALSE(recognizer->IsRecognizing());
    EXPECT_TRUE(log.Contains("Speech source sample rate value cannot be used"));
    clip->clip = AudioClip::Create("quiet", 8000, 1, 16000);
    EXPECT_EQ(recognizer->FindError(), std::nullopt);
}

TEST_F(SpeechComponents, GrammarIsAlwaysAJsonArrayOfStrings) {
    auto* recognizer = speech->AddComponent<SpeechRecognizer>();
    struct Case {
        std::vector<std::string> words;
        std::string grammar;
    };
    for (const Case& c : {Case{{"Yes", "No"}, R"(["yes","no"])"}, Case{{}, ""},
                          Case{{R"(say "hi")", R"(back\slash)", "你好 [unk]"},
                               R"(["say \"hi\"","back\\slash","你好 [unk]"])"},
                          Case{{"bad \xff byte"}, "[\"bad \xEF\xBF\xBD byte\"]"}}) {
        recognizer->vocabulary.wordList = c.words;
        EXPECT_EQ(recognizer->CreateVocabularyString(), c.grammar);
    }
}

// libvosk ends the whole process on a grammar it cannot parse: phrases that would
// break the JSON must reach it escaped, on a model that honours grammars.
TEST_F(SpeechComponents, PhrasesWithQuotesReachAGrammarModelSafely) {
    auto* provider = Provider();
    provider->SetModel(ModelProvider::CreateModel(SpeechTest::GrammarToneModelFolder().string()));
    ASSERT_TRUE(provider->Model());
    auto* source = speech->AddComponent<ClipSpeechSource>();
    std::vector<float> tone(16000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.3f * std::sin(static_cast<float>(i) * 0.2f);
    source->clip = AudioClip::FromSamples("tone", tone, 1, 16000);
    auto* recognizer = speech->AddComponent<SpeechRecognizer>();
    recognizer->modelProvider = provider;
    recognizer->speechSource = source;
    recognizer->vocabulary.wordList = {R"(a "quoted" phrase)", R"(\"])", "[unk]"};
    const auto ending = RecognizeToTheEnd(recognizer);
    EXPECT_EQ(ending.finished, 1) << ending.failure;
    EXPECT_EQ(ending.crashed, 0);
}

TEST_F(SpeechComponents, AClipGivesItsBlocksOnePerFrameThenDries) {
    auto* source = speech->AddComponent<ClipSpeechSource>();
    std::vector<float> samples(3000, 0.5f);
    source->clip = AudioClip::FromSamples("short", samples, 1, 16000);
    std::vector<std::pair<int, size_t>> blocks;
    float first = 0;
    long long blockFrame = -1, driedFrame = -1;
    source->SamplesReady.Add([&](SpeechSource*, const SamplesReadyEvent& e) {
        blocks.emplace_back(e.Length, e.Samples.size());
        first = e.Samples[0];
        blockFrame = engine->frameCount();
    });
    source->Dried.Add([&](SpeechSource*) { driedFrame = engine->frameCount(); });
    source->StartProduce();
    engine->StepFrames(3, 1.0 / 60);
    EXPECT_EQ(blocks, (std::vector<std::pair<int, size_t>>{{3000, 4096}}));
    EXPECT_EQ(first, 16383.0f);
    EXPECT_EQ(driedFrame, blockFrame + 1);
}

TEST_F(SpeechComponents, TheOutputSourceWaitsUntilItOwesAFullBlock) {
    auto* source = speech->AddComponent<OutputSpeechSource>();
    EXPECT_EQ(source->SampleRate(), 48000);
    std::vector<std::pair<long long, int>> blocks;
    source->SamplesReady.Add(
        [&](SpeechSource*, const SamplesReadyEvent& e) { blocks.emplace_back(engine->frameCount(), e.Length); });
    source->StartProduce();
    engine->StepFrames(5, 1.0 / 60); // 800 samples a frame: 4000 owed
    EXPECT_TRUE(blocks.empty());
    engine->Step(1.0 / 60);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].second, 4800);
    source->StopProduce();
    engine->StepFrames(10, 1.0 / 60);
    EXPECT_EQ(blocks.size(), 1u);
}

TEST_F(SpeechComponents, MicrophoneSendsBlocksOfMoreThanItsMinimumAndDropsAudioWhileOff) {
    microphone->SetSource([](double) { return 0.25f; });
    auto* source = speech->AddComponent<MicrophoneSpeechSource>();
    source->microphoneSettings = {0, 16000, 2, 0.05f};
    ASSERT_TRUE(source->StartMicrophone());
    std::vector<int> frames;
    int frame = 0;
    long long delivered = 0;
    source->SamplesReady.Add([&](SpeechSource*, const SamplesReadyEvent& e) {
        frames.push_back(frame);
        delivered += e.Length;
        EXPECT_GT(e.Length, 1024);
        EXPECT_EQ(e.Samples[0], 8191.0f);
    });
    source->StartProduce();
    for (frame = 0; frame < 60; ++frame)
        engine->Step(1.0 / 60);
    ASSERT_GE(frames.size(), 13u);
    EXPECT_LE(frames.size(), 16u); // about every fourth frame at 267 samples a frame
    EXPECT_GT(delivered, 16000 - 1100);
    source->StopProduce();
    engine->StepFrames(30, 1.0 / 60);
    const auto before = delivered;
    source->StartProduce();
    engine->StepFrames(3, 1.0 / 60);
    EXPECT_EQ(delivered, before) << "audio from while delivery was off was queued";
}

TEST_F(SpeechComponents, AMissingOrUnpluggedMicrophoneEndsInTheLogAndDried) {
    auto* source = speech->AddComponent<MicrophoneSpeechSource>();
    int dried = 0;
    source->Dried.Add([&](SpeechSource*) { ++dried; });
    microphone->SetDevices({});
    EXPECT_FALSE(source->StartMicrophone());
    EXPECT_TRUE(log.Contains("no microphone is connected"));
    source->StartProduce();
    EXPECT_EQ(dried, 1);

    microphone->SetDevices({HeadlessMicrophone::defaultDevice});
    microphone->SetDeviceCaps(44100, 48000);
    source->microphoneSettings.sampleRate = 16000;
    EXPECT_FALSE(source->StartMicrophone()) << "a rate the device refuses";

    microphone->SetDeviceCaps(0, 0);
    ASSERT_TRUE(source->StartMicrophone());
    engine->StepFrames(5, 1.0 / 60);
    microphone->SetDevices({}); // unplugged
    engine->StepFrames(2, 1.0 / 60);
    EXPECT_EQ(dried, 2);
    EXPECT_FALSE(source->IsCapturing());
    EXPECT_TRUE(log.Contains("stopped capturing"));
}

TEST_F(SpeechComponents, AWorkerThatCannotStartEndsInCrashed) {
    Vosk::VoskPINVOKE::SetLibraryPath(SpeechTest::FakeVosk::LibraryPath());
    SpeechTest::FakeVosk::Reset();
    SpeechTest::FakeVosk::SetNumber("refuse_recognizer", 1);
    auto* provider = Provider();
    provider->SetModel(ModelProvider::CreateModel("any"));
    ASSERT_TRUE(provider->Model());
    auto* source = speech->AddComponent<ClipSpeechSource>();
    source->clip = AudioClip::Create("quiet", 16000, 1, 16000);
    auto* recognizer = speech->AddComponent<SpeechRecognizer>();
    recognizer->modelProvider = provider;
    recognizer->speechSource = source;
    const auto ending = RecognizeToTheEnd(recognizer);
    EXPECT_EQ(ending.crashed, 1);
    EXPECT_EQ(ending.finished, 0);
    provider->SetModel(nullptr);
}

// Under a backlog the worker has queued a partial and the final after it before a
// frame looks: both go out, one a frame, partial first.
TEST_F(SpeechComponents, EveryPartialGoesOutBeforeTheFinalThatFollowsIt) {
    auto* provider = Provider();
    provider->SetModel(ModelProvider::CreateModel(SpeechTest::ToneModelFolder().string()));
    ASSERT_TRUE(provider->Model());
    // A word and no pause after it: the block ends no utterance, so the worker
    // queues its partial, then the final when the clip is over.
    std::vector<float> samples;
    Okavel::VoskModel::AppendSilence(samples, 0.2);
    Okavel::VoskModel::AppendTone(samples, "谢谢", 0.5);
    for (float& sample : samples)
        sample /= 32767.0F;
    auto* source = speech->AddComponent<ClipSpeechSource>();
    source->clip = AudioClip::FromSamples("word", std::move(samples), 1, 16000);
    auto* recognizer = speech->AddComponent<SpeechRecognizer>();
    recognizer->modelProvider = provider;
    recognizer->speechSource = source;
    std::vector<std::string> events;
    recognizer->partialResultReady.AddListener([&](const Sprekto::Core::PartialResult&) {
        events.push_back("partial");
    });
    recognizer->resultReady.AddListener([&](const Sprekto::Core::Result&) { events.push_back("final"); });
    recognizer->finished.AddListener([&] { events.push_back("finished"); });
    recognizer->StartRecognition();
    // The clip is one block: dry after a frame, and the worker done with it before
    // the frame after that looks for results.
    engine->Step(1.0 / 60);
    recognizer->WaitForDrainedWorker();
    ASSERT_TRUE(StepUntil([&] { return !recognizer->IsRecognizing(); }, 600));
    EXPECT_EQ(events, (std::vector<std::string>{"partial", "final", "finished"}));
    provider->SetModel(nullptr);
}

// The voice control's decoder worker is held (as a busy core would hold it) while
// frames go on.
class VoiceControlling : public SpeechComponents {
protected:
    VoiceControlling() {
        recognizer = speech->AddComponent<SpeechRecognizer>();
        control = speech->AddComponent<VoiceControl>();
        control->recognizer = recognizer;
        control->commands.resize(2);
        control->commands[0].phrases = {"開始"};
        control->commands[1].phrases = {"停止"};
        control->commands[0].onSpoken.AddListener([this] { started.push_back(engine->frameCount()); });
        control->commands[1].onSpoken.AddListener([this] { stopped.push_back(engine->frameCount()); });
        control->Decoder().beforeDecoding = [this] {
            std::unique_lock lock(gate);
            opened.wait(lock, [this] { return open; });
        };
    }
    ~VoiceControlling() override {
        Open();
        engine.reset(); // its decoder's worker ends while the gate still exists
    }
    void Hold() {
        std::lock_guard lock(gate);
        open = false;
    }
    void Open() {
        {
            std::lock_guard lock(gate);
            open = true;
        }
        opened.notify_all();
    }
    // A final result reaches the control as the recognizer hands it over.
    void Hear(const std::string& text) {
        Sprekto::Core::Result result;
        result.text = text;
        control->Process(result);
    }

    SpeechRecognizer* recognizer = nullptr;
    VoiceControl* control = nullptr;
    std::vector<long long> started, stopped;
    std::mutex gate;
    std::condition_variable opened;
    bool open = true;
};

TEST_F(VoiceControlling, FramesGoOnWhileTheDecoderIsBusyAndTheCommandFiresOnceDecoded) {
    control->Setup();
    control->StartControl(); // no model: the recognizer refuses, the control still listens
    Hold();
    Hear("開始");
    const long long heardIn = engine->frameCount();
    const auto before = std::chrono::steady_clock::now();
    engine->StepFrames(10, 1.0 / 60);
    const auto held = std::chrono::steady_clock::now() - before;
    // A frame that waited for the decoder would have waited at least 50 ms each, 500
    // ms for the ten; the margin below that is for a slow, busy machine.
    EXPECT_LT(held, std::chrono::milliseconds(450)) << "the frames waited for the decoder";
    EXPECT_TRUE(started.empty());
    Open();
    control->WaitForDecodedCommands();
    engine->Step(1.0 / 60);
    EXPECT_EQ(started, std::vector<long long>{heardIn + 11});
    control->StopControl();
}

TEST_F(VoiceControlling, ACommandAfterAStopAndAStartFiresInTheFrameAfterItsResult) {
    control->Setup();
    control->StartControl();
    for (const char* text : {"", "[unk]", "[unk] [unk]"})
        Hear(text);
    Hold();
    Hear("開始"); // the old period's fourth text, decoded only after the stop
    control->StopControl();
    Open();
    control->Setup(); // waits for the old worker, whose 開始 is now queued
    control->StartControl();
    engine->Step(1.0 / 60);
    Hear("停止");
    const long long heardIn = engine->frameCount();
    control->WaitForDecodedCommands();
    engine->Step(1.0 / 60);
    EXPECT_EQ(started.size(), 1u) << "what the stopped period decoded is called by the next one";
    EXPECT_EQ(stopped, std::vector<long long>{heardIn + 1});
    control->StopControl();
}

TEST(CommandDecoding, VocabularyAndDecodingFollowThePhrases) {
    EXPECT_EQ(CommandWords::Vocabulary({"turn left", "go", "Stop", "go, left!"}), "turn left go stop");
    EXPECT_EQ(CommandWords::Vocabulary({"開始 遊戲", "停止"}), "開始 遊戲 停止");

    std::vector<VoiceCommand> commands(2);
    commands[0].phrases = {"turn left", "go"};
    commands[1].phrases = {"stop"};
    CommandDecoder decoder;
    decoder.Setup(&commands);
    auto decoded = [&](std::initializer_list<const char*> texts) {
        for (const char* text : texts)
            decoder.Enqueue(text);
        decoder.WaitForDecoding(std::chrono::seconds(30));
        std::vector<int> out;
        int command = 0;
        while (decoder.TryDequeue(command))
            out.push_back(command);
        return out;
    };
    EXPECT_EQ(decoded({"please STOP now"}), (std::vector<int>{1}));
    EXPECT_EQ(decoded({"turn", "left then stop"}), (std::vector<int>{0, 1}));
    EXPECT_EQ(decoded({"blah blah blah blah blah", "turn"}), (std::vector<int>{}));
    EXPECT_EQ(decoder.Undecoded(), "turn") << "only the tail that can still start a phrase is kept";
    decoder.Stop();
    EXPECT_THROW(CommandDecoder().Setup(nullptr), ArgumentNullException);
}

} // namespace
