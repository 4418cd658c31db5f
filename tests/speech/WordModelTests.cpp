// The demo word model on the real libvosk through the app's recognizer wrapper:
// held-out speech (voices, speeds and noises that training never used) is heard
// right, silence and noise give no words, and a runtime grammar keeps out every
// word it does not list.
#include "speech/core/ModelRepository.h"
#include "speech/core/ZipModelSource.h"
#include "tools/wordmodel/Evaluation.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Okavel::WordModel;

const Vocabulary& Words() {
    static const Vocabulary vocabulary = Vocabulary::Load(Vocabulary::DemoFile());
    return vocabulary;
}

const std::shared_ptr<Vosk::Model>& DemoModel() {
    static const auto model = LoadWordModel(OKAVEL_DEMO_MODEL);
    return model;
}

std::filesystem::path Scratch(const std::string& name) {
    return std::filesystem::path(OKAVEL_BINARY_DIR_FOR_TESTS) / "word-model-tests" / name;
}

std::vector<Utterance> HeldOut(const CorpusSize& size, uint32_t seed, const std::string& name) {
    return RenderAll(Words(), PlanCorpus(Words(), CorpusPart::HeldOut, size, seed), Scratch(name), 2);
}

UtteranceRecipe Spoken(const std::vector<std::string>& words, const std::string& variant,
                       Noise noise = Noise::None) {
    UtteranceRecipe recipe;
    for (const auto& word : words)
        recipe.words.push_back(Words().Find(word));
    recipe.voice = {variant, 150, 50, 100};
    recipe.gain = 0.6;
    recipe.noise = noise;
    recipe.noiseDb = 20;
    recipe.seed = 5;
    return recipe;
}

TEST(WordModel, HeldOutWordsAndSequencesAreHeardWithFewErrors) {
    // One of each word and thirty sequences of two to four words.
    const auto utterances = HeldOut(CorpusSize{1, 30, 0}, 11, "held-out");
    std::vector<std::string> mistakes;
    const Score score = Evaluate(DemoModel(), Words(), utterances, &mistakes);
    for (const auto& mistake : mistakes)
        std::printf("%s\n", mistake.c_str());
    EXPECT_GT(score.words, 100);
    EXPECT_LE(score.WordErrorRate(), 0.05);
}

TEST(WordModel, SilenceAndNoiseAloneGiveNoWords) {
    struct Case {
        const char* what;
        Noise noise;
        double db;
    };
    for (const Case& quiet : {Case{"digital silence", Noise::None, 0}, Case{"white noise", Noise::White, 40},
                              Case{"pink noise", Noise::Pink, 35}, Case{"brown noise", Noise::Brown, 35},
                              Case{"mains hum", Noise::Hum, 45}}) {
        UtteranceRecipe recipe;
        recipe.leadSeconds = 2.0;
        recipe.trailSeconds = 0;
        recipe.noise = quiet.noise;
        recipe.noiseDb = quiet.db;
        recipe.seed = 3;
        const auto heard = Recognize(DemoModel(), Render(Words(), recipe, Scratch("quiet")).samples);
        EXPECT_TRUE(heard.empty()) << quiet.what << " gave " << heard.size() << " words, the first "
                                   << (heard.empty() ? "" : heard[0]);
    }
}

TEST(WordModel, AGrammarOfThreeWordsHearsThemAndNothingElse) {
    // As voice control narrows it (with libvosk's catch-all token) and as a word
    // list of the practice screen does (without it).
    for (const std::string grammar :
         {R"(["你好", "謝謝", "再見", "[unk]"])", R"(["你好", "謝謝", "再見"])"}) {
        for (const char* word : {"你好", "謝謝", "再見"})
            EXPECT_EQ(Recognize(DemoModel(),
                                Render(Words(), Spoken({word}, "m7"), Scratch("grammar")).samples, grammar),
                      std::vector<std::string>{word})
                << grammar;
        for (const char* other : {"老師", "蘋果", "開始", "停止", "上", "左", "三", "八", "十"}) {
            const auto heard = Recognize(
                DemoModel(), Render(Words(), Spoken({other}, "f5", Noise::Pink), Scratch("grammar")).samples,
                grammar);
            for (const auto& word : heard)
                EXPECT_EQ(word, "[unk]") << other << " was heard as " << word << " with " << grammar;
        }
    }
}

// A child pausing for a second between words, for voices training never heard (one
// in pink noise): each word ends an utterance of its own, without waiting for the
// speech to stop.
TEST(WordModel, ASecondsPauseEndsEachUtteranceMidStream) {
    struct Case {
        const char* variant;
        Noise noise;
    };
    for (const Case& voice : {Case{"m7", Noise::None}, Case{"f5", Noise::None}, Case{"klatt2", Noise::None},
                              Case{"m8", Noise::Pink}}) {
        std::vector<float> samples;
        for (const char* word : {"你好", "謝謝"}) {
            const auto spoken = Render(Words(), Spoken({word}, voice.variant, voice.noise), Scratch("pause"));
            samples.insert(samples.end(), spoken.samples.begin(),
                           spoken.samples.begin() + std::ptrdiff_t(spoken.speechEnd));
            samples.resize(samples.size() + SampleRate, 0.0F);
        }
        EXPECT_EQ(RecognizeUtterances(DemoModel(), samples), (std::vector<std::string>{"你好", "謝謝"}))
            << voice.variant;
    }
}

TEST(WordModel, ThePackageArchiveInstallsAModelThatHearsWords) {
    // As the language model provider installs the Mandarin model on a first start.
    const auto library = Scratch("library");
    std::filesystem::remove_all(library);
    Sprekto::Core::ModelRepository repository(library.string());
    Sprekto::Core::ZipModelSource source(OKAVEL_PACKAGE_ARCHIVE, "assets/speech/models/okavel-cmn-words");
    const auto installed = repository.InstallModel(source);
    EXPECT_EQ(installed.name, "okavel-cmn-words");
    const auto model = LoadWordModel(installed.path);
    EXPECT_EQ(
        Recognize(model, Render(Words(), Spoken({"蘋果", "開始"}, "klatt2"), Scratch("package")).samples),
        (std::vector<std::string>{"蘋果", "開始"}));
}

} // namespace
