// The binding and the recognizer worker against the libvosk double: failures the
// real library will not produce on demand, and exactly what crosses the boundary.
#include "SpeechTestSupport.h"

#include "platform/core/Errors.h"
#include "speech/core/PartialResult.h"
#include "speech/core/RecognizerWrapper.h"
#include "speech/core/Result.h"
#include "speech/native/Model.h"
#include "speech/native/VoskPINVOKE.h"
#include "speech/native/VoskRecognizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace {

using namespace Sprekto::Core;
using SpeechTest::FakeVosk;
using testing::HasSubstr;

class DoubleVosk : public testing::Test {
protected:
    void SetUp() override {
        Vosk::VoskPINVOKE::SetLibraryPath(FakeVosk::LibraryPath());
        FakeVosk::Reset();
        model = std::make_shared<Vosk::Model>("any/model");
    }

    void StartWrapper(RecognizerWrapper& wrapper) {
        wrapper.SpeechModel = model;
        wrapper.Start(16000);
    }

    void Feed(RecognizerWrapper& wrapper, int blocks, int length = 1000) {
        std::vector<float> samples(std::size_t(length), 1.0F);
        for (int i = 0; i < blocks; ++i)
            wrapper.EnqueueSamples(samples.data(), length);
    }

    static std::vector<std::string> Texts(RecognizerWrapper& wrapper) {
        std::vector<std::string> texts;
        while (auto next = wrapper.GetNextResult()) {
            if (auto* partial = dynamic_cast<PartialResult*>(next.get()))
                texts.push_back("partial:" + partial->partial);
            if (auto* result = dynamic_cast<Result*>(next.get())) texts.push_back("result:" + result->text);
        }
        return texts;
    }

    std::shared_ptr<Vosk::Model> model;
};

TEST_F(DoubleVosk, PathsAndGrammarsCrossAsUtf8AndComeBackUnchanged) {
    Vosk::Model chinese("模型/中文");
    EXPECT_EQ(FakeVosk::Text("model_path"), "模型/中文");
    RecognizerWrapper wrapper;
    wrapper.Vocabulary = R"(["你好 老师", "谢谢", "[unk]"])";
    FakeVosk::SetText("partial", R"({"partial" : "你好 老师"})");
    StartWrapper(wrapper);
    Feed(wrapper, 1);
    wrapper.Stop();
    wrapper.Join();
    EXPECT_EQ(FakeVosk::Text("grammar"), R"(["你好 老师", "谢谢", "[unk]"])");
    EXPECT_EQ(FakeVosk::Number("recognizer_new_grm"), 1);
    EXPECT_EQ(FakeVosk::Number("recognizer_new"), 0);
    EXPECT_EQ(Texts(wrapper), (std::vector<std::string>{"partial:你好 老师", "result:final 1"}));
}

TEST_F(DoubleVosk, FreeSpeechWithoutVocabularyAndSettingsPassedInOrder) {
    RecognizerWrapper wrapper;
    wrapper.EnableDetailedResultDescription = true;
    wrapper.MaxAlternatives = 4;
    StartWrapper(wrapper);
    wrapper.Stop();
    wrapper.Join();
    EXPECT_EQ(FakeVosk::Number("recognizer_new"), 1);
    EXPECT_EQ(FakeVosk::Number("recognizer_new_grm"), 0);
    EXPECT_EQ(FakeVosk::Number("words"), 1);
    EXPECT_EQ(FakeVosk::Number("max_alternatives"), 4);
    EXPECT_EQ(FakeVosk::Text("call_order"), "words;max_alternatives;");
    EXPECT_EQ(FakeVosk::Number("recognizer_free"), 1);
}

TEST_F(DoubleVosk, HandlesAreFreedOnceWhateverReleasesThem) {
    {
        Vosk::VoskRecognizer recognizer(*model, 16000.0F);
        recognizer.Dispose();
        recognizer.Dispose();
        Vosk::VoskRecognizer released_at_destruction(*model, 16000.0F);
    }
    EXPECT_EQ(FakeVosk::Number("recognizer_free"), 2);
    auto holder = model; // a worker's share of the model
    model->Dispose();
    model->Dispose();
    holder.reset();
    model.reset();
    EXPECT_EQ(FakeVosk::Number("model_free"), 1);
}

TEST_F(DoubleVosk, AcceptWaveformPassesTheCountNotTheBufferLength) {
    Vosk::VoskRecognizer recognizer(*model, 16000.0F);
    std::vector<float> buffer(4096, 0.5F);
    recognizer.AcceptWaveform(buffer.data(), 3000);
    EXPECT_EQ(FakeVosk::Number("last_length"), 3000);
    FakeVosk::SetNumber("accept_every", 2);
    EXPECT_TRUE(recognizer.AcceptWaveform(buffer, 10));
    EXPECT_THROW(recognizer.AcceptWaveform(buffer, 4097), Okavel::ArgumentOutOfRangeException);
    EXPECT_EQ(FakeVosk::Number("blocks"), 2);

    RecognizerWrapper wrapper;
    EXPECT_THROW(wrapper.EnqueueSamples(buffer, 5000), Okavel::ArgumentOutOfRangeException);
    EXPECT_THROW(wrapper.EnqueueSamples(buffer, -1), Okavel::ArgumentOutOfRangeException);
}

TEST_F(DoubleVosk, RecognizerOnAModelWithoutHandleIsRefusedBeforeTheLibrary) {
    Vosk::Model none(static_cast<void*>(nullptr));
    EXPECT_THROW(Vosk::VoskRecognizer(none, 16000.0F), Okavel::ArgumentNullException);
    EXPECT_EQ(FakeVosk::Number("recognizer_new"), 0);
}

TEST_F(DoubleVosk, RecognizerThatCannotBeCreatedEndsTheWorkerWithoutResults) {
    FakeVosk::SetNumber("refuse_recognizer", 1);
    RecognizerWrapper wrapper;
    StartWrapper(wrapper);
    wrapper.Join(); // ends on its own: no Stop was asked for
    EXPECT_FALSE(wrapper.IsRecognizing());
    EXPECT_NE(wrapper.FailureMessage(), "");
    Feed(wrapper, 3); // the owner may not have noticed yet: blocks are dropped quietly
    EXPECT_NO_THROW(wrapper.Stop());
    EXPECT_EQ(FakeVosk::Number("blocks"), 0);
    EXPECT_TRUE(Texts(wrapper).empty());
}

TEST_F(DoubleVosk, FailureInMidStreamDropsLaterBlocksAndGivesNoFinalResult) {
    FakeVosk::SetNumber("fail_at_block", 3);
    FakeVosk::SetNumber("decode_ms", 5); // keeps blocks queued behind the failing one
    RecognizerWrapper wrapper;
    StartWrapper(wrapper);
    Feed(wrapper, 8);
    wrapper.Join();
    EXPECT_FALSE(wrapper.IsRecognizing());
    Feed(wrapper, 2);
    EXPECT_EQ(FakeVosk::Number("blocks"), 3);
    EXPECT_EQ(FakeVosk::Number("recognizer_free"), 1); // released all the same
    EXPECT_EQ(Texts(wrapper), (std::vector<std::string>{"partial:block 1", "partial:block 2"}));
}

TEST_F(DoubleVosk, StoppingWhileBlocksWaitDrainsThemBeforeTheFinalResult) {
    FakeVosk::SetNumber("decode_ms", 20);
    FakeVosk::SetNumber("accept_every", 2);
    RecognizerWrapper wrapper;
    StartWrapper(wrapper);
    Feed(wrapper, 5);
    wrapper.Stop();
    EXPECT_THROW(Feed(wrapper, 1), Okavel::InvalidOperationException); // owners stop feeding first
    wrapper.Join();
    EXPECT_FALSE(wrapper.IsRecognizing());
    EXPECT_EQ(Texts(wrapper),
              (std::vector<std::string>{"partial:block 1", "result:utterance 2", "partial:block 3",
                                        "result:utterance 4", "partial:block 5", "result:final 5"}));
}

// The main thread polls once a frame while the worker is still producing.
TEST_F(DoubleVosk, ResultsArePolledWhileTheWorkerRuns) {
    FakeVosk::SetNumber("accept_every", 3);
    RecognizerWrapper wrapper;
    StartWrapper(wrapper);
    std::vector<std::string> seen;
    auto poll = [&] {
        for (auto& text : Texts(wrapper))
            seen.push_back(text);
    };
    for (int frame = 0; frame < 60; ++frame) {
        Feed(wrapper, 1, 512 + frame * 100);
        poll();
    }
    wrapper.Stop();
    wrapper.Join();
    poll();
    ASSERT_EQ(seen.size(), 61U);
    EXPECT_EQ(seen[0], "partial:block 1");
    EXPECT_EQ(seen[2], "result:utterance 3");
    EXPECT_EQ(seen[59], "result:utterance 60");
    EXPECT_EQ(seen[60], "result:final 60");
}

// What libvosk would crash, hang or abort on never reaches it: the worker ends as
// a failure the owner reports, with no results.
struct RefusedStart {
    const char* name;
    int sampleRate;
    const char* vocabulary;
    const char* why;
};

class DoubleVoskRefusedStart : public DoubleVosk, public testing::WithParamInterface<RefusedStart> {};

TEST_P(DoubleVoskRefusedStart, EndsTheWorkerBeforeLibvoskIsCalled) {
    const auto& refused = GetParam();
    RecognizerWrapper wrapper;
    wrapper.Vocabulary = refused.vocabulary;
    wrapper.SpeechModel = model;
    wrapper.Start(refused.sampleRate);
    wrapper.Join();
    EXPECT_FALSE(wrapper.IsRecognizing());
    EXPECT_THAT(wrapper.FailureMessage(), HasSubstr(refused.why));
    EXPECT_EQ(FakeVosk::Number("recognizer_new") + FakeVosk::Number("recognizer_new_grm"), 0);
    EXPECT_TRUE(Texts(wrapper).empty());
}

INSTANTIATE_TEST_SUITE_P(Inputs, DoubleVoskRefusedStart,
                         testing::Values(RefusedStart{"EmptyGrammar", 16000, "[]", "grammar"},
                                         RefusedStart{"ObjectGrammar", 16000, "{}", "grammar"},
                                         RefusedStart{"UnbalancedGrammar", 16000, R"(["你好", "谢谢")",
                                                      "grammar"},
                                         RefusedStart{"GrammarOfNumbers", 16000, "[1, 2]", "grammar"},
                                         RefusedStart{"BareWord", 16000, R"("你好")", "grammar"},
                                         RefusedStart{"ZeroRate", 0, "", "sampleRate"},
                                         RefusedStart{"OneHertz", 1, "", "sampleRate"},
                                         RefusedStart{"NegativeRate", -16000, "", "sampleRate"},
                                         RefusedStart{"BelowTelephone", 7999, R"(["谢谢"])", "sampleRate"},
                                         RefusedStart{"AbsurdRate", 2000000000, "", "sampleRate"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VoskBinding, RatesMustBeFiniteAndWithinRange) {
    Vosk::VoskPINVOKE::SetLibraryPath(FakeVosk::LibraryPath());
    FakeVosk::Reset();
    Vosk::Model model("m");
    for (float rate : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(), 7999.9F, 192000.5F, 1e30F})
        EXPECT_THROW(Vosk::VoskRecognizer(model, rate), Okavel::ArgumentOutOfRangeException) << rate;
    EXPECT_EQ(FakeVosk::Number("recognizer_new"), 0);
    for (float rate : {8000.0F, 44100.0F, 192000.0F})
        EXPECT_NO_THROW(Vosk::VoskRecognizer(model, rate, R"(["谢谢", "[unk]"])")) << rate;
}

// libvosk answers -1 when it cannot take the samples: the recognition has failed,
// it has not reached the end of an utterance.
TEST_F(DoubleVosk, RefusedBlockEndsTheWorkerAsAFailure) {
    FakeVosk::SetNumber("refuse_block", 2);
    RecognizerWrapper wrapper;
    StartWrapper(wrapper);
    Feed(wrapper, 4);
    wrapper.Join();
    EXPECT_FALSE(wrapper.IsRecognizing());
    EXPECT_THAT(wrapper.FailureMessage(), HasSubstr("-1"));
    EXPECT_EQ(Texts(wrapper), (std::vector<std::string>{"partial:block 1"})); // no result, no final one
    EXPECT_EQ(FakeVosk::Number("recognizer_free"), 1);
}

TEST_F(DoubleVosk, DestroyingABusyWrapperDropsItsBacklog) {
    FakeVosk::SetNumber("decode_ms", 20);
    {
        RecognizerWrapper wrapper;
        StartWrapper(wrapper);
        Feed(wrapper, 100); // two seconds of decoding
    }
    EXPECT_LE(FakeVosk::Number("blocks"), 5);
    EXPECT_EQ(FakeVosk::Number("recognizer_free"), 1);
}

TEST_F(DoubleVosk, CancelDropsQueuedBlocksAndGivesNoFinalResult) {
    FakeVosk::SetNumber("decode_ms", 20);
    RecognizerWrapper wrapper;
    StartWrapper(wrapper);
    Feed(wrapper, 100);
    wrapper.Cancel();
    EXPECT_NO_THROW(Feed(wrapper, 1)); // ignored, as after a failure
    wrapper.Join();
    EXPECT_FALSE(wrapper.IsRecognizing());
    EXPECT_EQ(wrapper.FailureMessage(), "");
    EXPECT_LE(FakeVosk::Number("blocks"), 5);
    for (const auto& text : Texts(wrapper))
        EXPECT_THAT(text, testing::StartsWith("partial:"));
}

// Under ThreadSanitizer the callbacks being replaced under a running worker show up
// as a race; elsewhere the order of results tells whether the first run finished.
TEST_F(DoubleVosk, RestartingARunningWrapperLetsTheFirstRunFinishFirst) {
    FakeVosk::SetNumber("decode_ms", 5);
    RecognizerWrapper wrapper;
    StartWrapper(wrapper);
    Feed(wrapper, 5);
    wrapper.Start(16000);
    Feed(wrapper, 1);
    wrapper.Stop();
    wrapper.Join();
    EXPECT_EQ(Texts(wrapper), (std::vector<std::string>{
                                  "partial:block 1", "partial:block 2", "partial:block 3", "partial:block 4",
                                  "partial:block 5", "result:final 5", "partial:block 1", "result:final 1"}));
    EXPECT_EQ(FakeVosk::Number("recognizer_free"), 2);
}

struct ResultRule {
    const char* name;
    int maxAlternatives;
    const char* result;
    std::vector<std::string> queued;
};

class DoubleVoskResults : public DoubleVosk, public testing::WithParamInterface<ResultRule> {};

TEST_P(DoubleVoskResults, QueuesWhatTheRulesSay) {
    const auto& rule = GetParam();
    FakeVosk::SetNumber("accept_every", 1);
    FakeVosk::SetText("result", rule.result);
    FakeVosk::SetText("final", R"({"text" : ""})");
    RecognizerWrapper wrapper;
    wrapper.MaxAlternatives = rule.maxAlternatives;
    StartWrapper(wrapper);
    Feed(wrapper, 1);
    wrapper.Stop();
    wrapper.Join();
    EXPECT_EQ(Texts(wrapper), rule.queued);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DoubleVoskResults,
    testing::Values(
        ResultRule{"EmptyTextIsNotQueued", 0, R"({"text" : ""})", {}},
        ResultRule{"TextIsQueued", 0, R"({"text" : "你好", "unknown" : 1})", {"result:你好"}},
        ResultRule{"BestAlternativeBecomesTheText",
                   3,
                   R"({"alternatives" : [{"text" : "谢谢", "confidence" : 2}, {"text" : "再见"}]})",
                   {"result:谢谢"}},
        ResultRule{"AlternativesIgnoredWhenNotAskedFor", 0, R"({"alternatives" : [{"text" : "谢谢"}]})", {}},
        ResultRule{"EmptyBestAlternativeIsNotQueued", 2, R"({"alternatives" : [{"text" : ""}]})", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoubleVosk, EmptyPartialResultsAreQueued) {
    FakeVosk::SetText("partial", R"({"partial" : ""})");
    RecognizerWrapper wrapper;
    StartWrapper(wrapper);
    Feed(wrapper, 2);
    wrapper.Stop();
    wrapper.Join();
    EXPECT_EQ(Texts(wrapper), (std::vector<std::string>{"partial:", "partial:", "result:final 2"}));
}

TEST(VoskBinding, MissingLibraryOrEntryPointRaisesNamingIt) {
    Vosk::VoskPINVOKE::SetLibraryPath("/nonexistent/libvosk.so");
    try {
        Vosk::Model model("m");
        FAIL() << "no error";
    } catch (const Okavel::DllNotFoundException& error) {
        EXPECT_THAT(error.what(), HasSubstr("/nonexistent/libvosk.so"));
    }

    Vosk::VoskPINVOKE::SetLibraryPath(FakeVosk::LibraryWithoutFinalResultPath());
    Vosk::Model model("m");
    Vosk::VoskRecognizer recognizer(model, 16000.0F);
    try {
        recognizer.FinalResult();
        FAIL() << "no error";
    } catch (const Okavel::EntryPointNotFoundException& error) {
        EXPECT_THAT(error.what(), HasSubstr("vosk_recognizer_final_result"));
    }
    EXPECT_NO_THROW(recognizer.PartialResult()); // the others still resolve
}

TEST(VoskBinding, EnvironmentSettingIsUsedWhenNothingIsSet) {
    ::setenv("OKAVEL_VOSK_LIBRARY", "/elsewhere/libvosk.so", 1);
    Vosk::VoskPINVOKE::SetLibraryPath("");
    EXPECT_EQ(Vosk::VoskPINVOKE::LibraryPath(), "/elsewhere/libvosk.so");
    EXPECT_THROW(Vosk::Model("m"), Okavel::DllNotFoundException);
    ::unsetenv("OKAVEL_VOSK_LIBRARY");
    Vosk::VoskPINVOKE::SetLibraryPath("");
    EXPECT_THAT(Vosk::VoskPINVOKE::LibraryPath(), HasSubstr("third_party/vosk"));
}

TEST(VoskBinding, NullTextIsEmpty) {
    EXPECT_EQ(Vosk::VoskPINVOKE::PtrToStringUTF8(nullptr), "");
}

} // namespace
