// The binding and the recognizer worker on the real libvosk, decoding the generated
// tone model: every word is a tone, silence ends an utterance.
#include "SpeechTestSupport.h"

#include "speech/core/PartialResult.h"
#include "speech/core/RecognizerWrapper.h"
#include "speech/core/Result.h"
#include "speech/native/Model.h"
#include "speech/native/VoskRecognizer.h"
#include "tools/voskmodel/ToneModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>

namespace {

using namespace Sprekto::Core;
using Okavel::VoskModel::AppendSilence;
using Okavel::VoskModel::AppendTone;
using Okavel::VoskModel::ToneSampleRate;

constexpr std::size_t BlockSize = 1600; // 0.1 s

std::shared_ptr<Vosk::Model> LoadModel(const std::filesystem::path& folder, const std::string& what) {
    auto model = std::make_shared<Vosk::Model>(folder.string());
    if (!Vosk::Model::getCPtr(model.get())) throw std::runtime_error("the " + what + " did not load");
    return model;
}

const std::shared_ptr<Vosk::Model>& ToneModel() {
    static const auto model = LoadModel(SpeechTest::ToneModelFolder(), "tone model");
    return model;
}

struct Decoded {
    std::vector<PartialResult> partials;
    std::vector<Result> results;
    std::vector<std::string> order; // "partial" / "result", as they came out
};

Decoded Drain(RecognizerWrapper& wrapper) {
    Decoded decoded;
    while (auto next = wrapper.GetNextResult()) {
        if (auto* partial = dynamic_cast<PartialResult*>(next.get())) {
            decoded.partials.push_back(*partial);
            decoded.order.push_back("partial");
        } else if (auto* result = dynamic_cast<Result*>(next.get())) {
            decoded.results.push_back(*result);
            decoded.order.push_back("result");
        }
    }
    return decoded;
}

const std::shared_ptr<Vosk::Model>& GrammarToneModel() {
    static const auto model = LoadModel(SpeechTest::GrammarToneModelFolder(), "grammar tone model");
    return model;
}

Decoded Recognize(const std::vector<float>& samples, bool words = false, int alternatives = 0,
                  const std::string& vocabulary = "", std::shared_ptr<Vosk::Model> model = ToneModel()) {
    RecognizerWrapper wrapper;
    wrapper.SpeechModel = std::move(model);
    wrapper.Vocabulary = vocabulary;
    wrapper.EnableDetailedResultDescription = words;
    wrapper.MaxAlternatives = alternatives;
    wrapper.Start(ToneSampleRate);
    for (const auto& block : SpeechTest::Blocks(samples, BlockSize))
        wrapper.EnqueueSamples(block.data(), int(block.size()));
    wrapper.Stop();
    wrapper.Join();
    EXPECT_FALSE(wrapper.IsRecognizing());
    EXPECT_EQ(wrapper.FailureMessage(), "");
    return Drain(wrapper);
}

std::vector<std::string> Texts(const Decoded& decoded) {
    std::vector<std::string> texts;
    for (const auto& result : decoded.results)
        texts.push_back(result.text);
    return texts;
}

TEST(RealVosk, ModelFolderThatLibvoskRejectsGivesNoHandle) {
    Vosk::Model missing((SpeechTest::ScratchFolder("no-model") / "absent").string());
    EXPECT_EQ(Vosk::Model::getCPtr(&missing), nullptr);
    EXPECT_EQ(Vosk::Model::getCPtr(nullptr), nullptr);
    missing.Dispose(); // nothing to free, and harmless
}

TEST(RealVosk, DisposeTwiceIsHarmless) {
    Vosk::Model model(SpeechTest::ToneModelFolder().string());
    ASSERT_NE(Vosk::Model::getCPtr(&model), nullptr);
    Vosk::VoskRecognizer recognizer(model, float(ToneSampleRate));
    recognizer.Dispose();
    recognizer.Dispose();
    model.Dispose();
    model.Dispose();
    EXPECT_EQ(Vosk::Model::getCPtr(&model), nullptr);
}

// Chinese words come back byte for byte, on a model whose path is Chinese too.
TEST(RealVosk, ChineseWordsRoundTripThroughTheBinding) {
    Vosk::VoskRecognizer recognizer(*ToneModel(), float(ToneSampleRate));
    std::vector<float> samples;
    AppendSilence(samples, 0.2);
    AppendTone(samples, "谢谢", 0.5);
    AppendTone(samples, "再见", 0.5);
    // The buffer is longer than what is passed: only the first `len` samples count.
    std::vector<float> padded = samples;
    AppendTone(padded, "老师", 0.5);
    ASSERT_FALSE(recognizer.AcceptWaveform(padded.data(), int(samples.size())));
    EXPECT_EQ(PartialResult::FromJson(recognizer.PartialResult()).partial, "谢谢 再见");
    EXPECT_EQ(Result::FromJson(recognizer.FinalResult()).text, "谢谢 再见");
}

TEST(RealVosk, PartialResultsGrowAndSilenceEndsTheUtterance) {
    std::vector<float> samples;
    AppendSilence(samples, 0.3);
    AppendTone(samples, "你好", 0.5);
    AppendSilence(samples, 0.2);
    AppendTone(samples, "苹果", 0.5);
    AppendSilence(samples, 1.0);
    AppendTone(samples, "老师", 0.6);
    auto decoded = Recognize(samples);

    // A partial result follows every block that did not end an utterance, also in silence.
    EXPECT_EQ(decoded.partials.size() + decoded.results.size() - 1,
              SpeechTest::Blocks(samples, BlockSize).size());
    EXPECT_EQ(decoded.partials.front().partial, "");
    bool sawFirstWordAlone = false;
    for (const auto& partial : decoded.partials)
        sawFirstWordAlone |= partial.partial == "你好";
    EXPECT_TRUE(sawFirstWordAlone);
    // The long silence ended the first utterance; the final result holds the rest.
    EXPECT_EQ(Texts(decoded), (std::vector<std::string>{"你好 苹果", "老师"}));
    EXPECT_EQ(decoded.order.back(), "result");
    EXPECT_TRUE(decoded.results[0].result.empty()); // no word details unless asked
}

TEST(RealVosk, WordDetailsCarryTimesAndConfidence) {
    std::vector<float> samples;
    AppendSilence(samples, 0.3);
    AppendTone(samples, "你好", 0.5);
    AppendSilence(samples, 0.3);
    AppendTone(samples, "苹果", 0.4);
    AppendSilence(samples, 0.3);
    auto decoded = Recognize(samples, /*words*/ true);
    ASSERT_EQ(decoded.results.size(), 1U);
    const auto& words = decoded.results[0].result;
    ASSERT_EQ(words.size(), 2U);
    EXPECT_EQ(words[0].word, "你好");
    EXPECT_NEAR(words[0].start, 0.3, 0.06);
    EXPECT_NEAR(words[0].end, 0.8, 0.06);
    EXPECT_EQ(words[1].word, "苹果");
    EXPECT_NEAR(words[1].start, 1.1, 0.06);
    EXPECT_NEAR(words[1].end, 1.5, 0.06);
    for (const auto& word : words) {
        EXPECT_GT(word.conf, 0.5F);
        EXPECT_LE(word.conf, 1.0F);
    }
}

TEST(RealVosk, AlternativesComeBestFirstAndTheBestIsTheText) {
    std::vector<float> samples;
    AppendSilence(samples, 0.3);
    AppendTone(samples, "你好", 0.5);
    AppendSilence(samples, 0.2);
    AppendTone(samples, "苹果", 0.4);
    AppendSilence(samples, 0.3);
    auto decoded = Recognize(samples, false, 3);
    ASSERT_EQ(decoded.results.size(), 1U);
    const auto& result = decoded.results[0];
    ASSERT_EQ(result.alternatives.size(), 3U);
    EXPECT_EQ(result.alternatives[0].text, "你好 苹果");
    EXPECT_EQ(result.text, "你好 苹果");
    EXPECT_NE(result.alternatives[1].text, result.alternatives[0].text);
}

// Stop with blocks still queued: every one is decoded, then the final result comes,
// then the worker is gone.
TEST(RealVosk, StopWithFiveQueuedBlocksDecodesThemAllThenFinishes) {
    std::vector<float> samples;
    AppendTone(samples, "老师", 1.0);
    auto blocks = SpeechTest::Blocks(samples, samples.size() / 5);
    ASSERT_EQ(blocks.size(), 5U);

    RecognizerWrapper wrapper;
    wrapper.SpeechModel = ToneModel();
    wrapper.Start(ToneSampleRate);
    EXPECT_TRUE(wrapper.IsRecognizing());
    for (const auto& block : blocks)
        wrapper.EnqueueSamples(block.data(), int(block.size()));
    wrapper.Stop();
    wrapper.Join();
    EXPECT_FALSE(wrapper.IsRecognizing());

    auto decoded = Drain(wrapper);
    EXPECT_EQ(decoded.order,
              (std::vector<std::string>{"partial", "partial", "partial", "partial", "partial", "result"}));
    EXPECT_EQ(decoded.partials.back().partial, "老师");
    EXPECT_EQ(Texts(decoded), std::vector<std::string>{"老师"});
}

// Silence alone gives partial results with nothing in them and no result at all.
TEST(RealVosk, SilenceQueuesEmptyPartialsButNoEmptyResult) {
    std::vector<float> samples;
    AppendSilence(samples, 1.5);
    auto decoded = Recognize(samples);
    EXPECT_TRUE(decoded.results.empty());
    ASSERT_FALSE(decoded.partials.empty());
    for (const auto& partial : decoded.partials)
        EXPECT_EQ(partial.partial, "");
}

// This library ignores grammars on models without runtime graphs and decodes freely.
TEST(RealVosk, GrammarOnAModelWithoutRuntimeGraphsStillDecodes) {
    std::vector<float> samples;
    AppendTone(samples, "苹果", 0.5);
    RecognizerWrapper wrapper;
    wrapper.SpeechModel = ToneModel();
    wrapper.Vocabulary = R"(["苹果", "[unk]"])";
    wrapper.Start(ToneSampleRate);
    for (const auto& block : SpeechTest::Blocks(samples, BlockSize))
        wrapper.EnqueueSamples(block.data(), int(block.size()));
    wrapper.Stop();
    wrapper.Join();
    EXPECT_EQ(Texts(Drain(wrapper)), std::vector<std::string>{"苹果"});
}

struct GrammarCase {
    const char* name;
    const char* vocabulary; // empty: free speech
    std::vector<std::string> texts;
};

class RealVoskGrammar : public testing::TestWithParam<GrammarCase> {};

// Tones for 你好 苹果, a pause, then 谢谢: a grammar keeps only what it allows.
TEST_P(RealVoskGrammar, RestrictsWhatIsRecognised) {
    std::vector<float> samples;
    AppendSilence(samples, 0.2);
    AppendTone(samples, "你好", 0.5);
    AppendTone(samples, "苹果", 0.5);
    AppendSilence(samples, 1.0);
    AppendTone(samples, "谢谢", 0.5);
    AppendSilence(samples, 0.3);
    auto decoded = Recognize(samples, false, 0, GetParam().vocabulary, GrammarToneModel());
    EXPECT_EQ(Texts(decoded), GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(
    Vocabularies, RealVoskGrammar,
    testing::Values(GrammarCase{"FreeSpeech", "", {"你好 苹果", "谢谢"}},
                    GrammarCase{"BothPhrases", R"(["你好 苹果", "谢谢"])", {"你好 苹果", "谢谢"}},
                    GrammarCase{"OnlyThanks", R"(["谢谢"])", {"谢谢"}},
                    GrammarCase{"UnknownWordIgnored", R"(["谢谢", "[unk]"])", {"谢谢"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct RefusedCase {
    const char* name;
    int sampleRate;
    const char* vocabulary;
};

class RealVoskRefused : public testing::TestWithParam<RefusedCase> {};

// libvosk crashes on these grammars and never returns at these rates; the worker
// ends at once instead, as a failure its owner reports.
TEST_P(RealVoskRefused, InputsEndTheWorkerInsteadOfTheProcess) {
    RecognizerWrapper wrapper;
    wrapper.SpeechModel = GrammarToneModel();
    wrapper.Vocabulary = GetParam().vocabulary;
    wrapper.Start(GetParam().sampleRate);
    std::vector<float> silence(BlockSize, 0.0F);
    wrapper.EnqueueSamples(silence.data(), int(silence.size()));
    wrapper.Join();
    EXPECT_FALSE(wrapper.IsRecognizing());
    EXPECT_NE(wrapper.FailureMessage(), "");
    EXPECT_EQ(wrapper.GetNextResult(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Inputs, RealVoskRefused,
                         testing::Values(RefusedCase{"EmptyGrammar", ToneSampleRate, "[]"},
                                         RefusedCase{"ObjectGrammar", ToneSampleRate, "{}"},
                                         RefusedCase{"UnbalancedGrammar", ToneSampleRate, R"(["谢谢")"},
                                         RefusedCase{"ZeroRate", 0, ""}, RefusedCase{"OneHertz", 1, ""},
                                         RefusedCase{"NegativeRate", -16000, R"(["谢谢"])"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
