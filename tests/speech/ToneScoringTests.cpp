// The pieces of word-and-tone scoring on their own: the pitch tracker on signals
// of known pitch, the tone classifier on espeak-ng syllables, pinyin and stars,
// and the saved records with their spaced-repetition order.
#include "speech/practice/LeitnerOrder.h"
#include "speech/practice/PracticeCalendar.h"
#include "speech/practice/PracticeProgress.h"
#include "speech/practice/PracticeWords.h"
#include "speech/practice/WordProgress.h"
#include "speech/tone/PitchTracker.h"
#include "speech/tone/PracticeWord.h"
#include "speech/tone/SpeakerPitch.h"
#include "speech/tone/StarRule.h"
#include "speech/tone/SyllableSegmenter.h"
#include "speech/tone/ToneClassifier.h"
#include "speech/tone/ToneContour.h"
#include "speech/tone/WordScorer.h"

#include "platform/core/Log.h"
#include "platform/services/KeyValueStore.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

using namespace Sprekto::Tone;
using namespace Sprekto::Practice;

// A buzzing voice (a sawtooth, rich in harmonics like the glottis's) gliding from
// `from` to `to` Hz over `seconds`, in libvosk's 16-bit scale.
std::vector<float> Glide(double from, double to, double seconds, double noise = 0) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 16000));
    double phase = 0;
    unsigned seed = 7;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / 16000;
        phase += (from + (to - from) * t / seconds) / 16000;
        seed = seed * 1664525u + 1013904223u;
        const double hiss = (double((seed >> 8) & 0xFFFF) / 65535.0 - 0.5) * noise;
        samples[i] = static_cast<float>((2 * (phase - std::floor(phase)) - 1) * 8000 + hiss * 8000);
    }
    return samples;
}

TEST(PitchTracker, FollowsVoicesFromAFatherToASmallChild) {
    for (auto [from, to] : {std::pair{90.0, 90.0}, {220.0, 220.0}, {180.0, 360.0}, {480.0, 260.0}}) {
        SCOPED_TRACE(std::to_string(int(from)) + " to " + std::to_string(int(to)) + " Hz");
        const auto frames = PitchTracker::Track(Glide(from, to, 0.6, 0.1));
        int voiced = 0, off = 0;
        for (const auto& f : frames) {
            if (f.time < 0.05 || f.time > 0.55) continue;
            const double truth = from + (to - from) * f.time / 0.6;
            ++voiced;
            if (!f.voiced() || std::abs(12 * std::log2(f.hertz / truth)) > 0.5) ++off;
        }
        EXPECT_GT(voiced, 40);
        EXPECT_LE(off, voiced / 50) << "frames more than half a semitone off or unvoiced";
    }
}

TEST(PitchTracker, SilenceAndHissAreUnvoicedAndStreamingMatchesAWholeRecording) {
    std::vector<float> quiet(8000, 0.0F), hiss(8000);
    unsigned seed = 3;
    for (auto& s : hiss) {
        seed = seed * 1664525u + 1013904223u;
        s = (float((seed >> 8) & 0xFFFF) / 65535.0F - 0.5F) * 4000;
    }
    for (const auto* samples : {&quiet, &hiss})
        for (const auto& f : PitchTracker::Track(*samples))
            EXPECT_FALSE(f.voiced()) << f.time;

    const auto voice = Glide(150, 250, 0.5);
    PitchTracker streaming;
    for (std::size_t i = 0; i < voice.size(); i += 731)
        streaming.Push(voice.data() + i, std::min<std::size_t>(731, voice.size() - i));
    const auto whole = PitchTracker::Track(voice);
    ASSERT_EQ(streaming.Frames().size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i)
        EXPECT_FLOAT_EQ(streaming.Frames()[i].hertz, whole[i].hertz);
}

// espeak-ng's syllables, heard as a child practising would be: after the app has
// heard a few words of this voice.
std::vector<float> Speak(const std::string& pinyin, const std::string& voice,
                         const std::string& effects = "") {
    const auto folder =
        std::filesystem::temp_directory_path() / ("okavel-tone-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto wav = folder / "said.wav", raw = folder / "said.f32";
    const std::string command = "espeak-ng -v " + voice + " -s 140 -w '" + wav.string() + "' '" + pinyin +
                                "' && sox '" + wav.string() + "' -r 16000 -c 1 -t f32 '" + raw.string() +
                                "' " + effects;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(raw, std::ios::binary);
    std::vector<float> samples;
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v))
        samples.push_back(v * 32768);
    std::filesystem::remove_all(folder);
    return samples;
}

TEST(ToneClassifier, NamesEachToneInAnAdultsAndAChildsVoice) {
    for (auto [voice, effects] : {std::pair<std::string, std::string>{"cmn-latn-pinyin+m3", ""},
                                  {"cmn-latn-pinyin+f3 -p 80", "pitch 500"}}) {
        SCOPED_TRACE(voice);
        SpeakerPitch speaker;
        std::vector<std::pair<int, std::vector<Syllable>>> said;
        for (const std::string syllable : {"ma", "ba", "da"})
            for (int tone = 1; tone <= 4; ++tone) {
                said.emplace_back(
                    tone,
                    SyllableSegmenter::Split(
                        PitchTracker::Track(Speak(syllable + std::to_string(tone), voice, effects)), 1));
                speaker.Hear(SpeakerPitch::Median(said.back().second));
            }
        for (const auto& [tone, syllables] : said) {
            ASSERT_EQ(syllables.size(), 1U);
            const auto reference = speaker.Reference(SpeakerPitch::Median(syllables));
            EXPECT_EQ(Number(ToneClassifier::Classify(ToneContour::From(syllables[0], reference), false)),
                      tone);
        }
    }
}

TEST(SyllableSegmenter, CutsATwoSyllableWordWithOrWithoutPlausibleWordTimes) {
    const auto frames = PitchTracker::Track(Speak("lao3 shi1", "cmn-latn-pinyin"));
    const auto byVoice = SyllableSegmenter::Split(frames, 2);
    ASSERT_EQ(byVoice.size(), 2U);
    EXPECT_LT(byVoice[0].end, byVoice[1].begin);
    // Times that miss most of the voice are not believed.
    const auto offTimes = SyllableSegmenter::Split(frames, 2, std::pair{5.0, 5.3});
    ASSERT_EQ(offTimes.size(), 2U);
    EXPECT_DOUBLE_EQ(offTimes[1].begin, byVoice[1].begin);
}

TEST(PracticeWord, PinyinMarksSandhiAndWhatPasses) {
    struct Case {
        const char* pinyin;
        const char* marked;
        std::vector<int> spoken;
    };
    for (const auto& c : std::vector<Case>{{"ping2 guo3", "píng guǒ", {2, 3}},
                                           {"ni3 hao3", "nǐ hǎo", {2, 3}},
                                           {"xie4 xie5", "xiè xie", {4, 5}},
                                           {"lao3 shi1", "lǎo shī", {3, 1}},
                                           {"liu4", "liù", {4}},
                                           {"lv4", "lǜ", {4}}}) {
        PracticeWord word;
        ASSERT_TRUE(PracticeWord::Parse("字", c.pinyin, "", word)) << c.pinyin;
        EXPECT_EQ(word.MarkedPinyin(), c.marked);
        std::vector<int> spoken;
        for (auto t : word.spokenTones)
            spoken.push_back(Number(t));
        EXPECT_EQ(spoken, c.spoken) << c.pinyin;
    }
    PracticeWord word;
    for (const char* bad : {"", "ping", "ping2 guo", "Ping2", "ping9"})
        EXPECT_FALSE(PracticeWord::Parse("字", bad, "", word)) << bad;
    ASSERT_TRUE(PracticeWord::Parse("你好", "ni3 hao3", "", word));
    EXPECT_TRUE(word.Accepts(0, Tone::Rising));
    EXPECT_TRUE(word.Accepts(0, Tone::Dipping)) << "said as written";
    EXPECT_FALSE(word.Accepts(1, Tone::Falling));
}

TEST(StarRule, StarsFollowTheWordAndTheTonesOff) {
    struct Case {
        bool rightWord;
        int off, stars;
    };
    for (const auto& c : std::vector<Case>{
             {true, 0, 3}, {true, 1, 2}, {true, 2, 1}, {true, 3, 1}, {false, 0, 0}, {false, 2, 0}})
        EXPECT_EQ(StarRule::Stars(c.rightWord, c.off), c.stars) << c.rightWord << " " << c.off;
}

TEST(WordScorer, AnotherWordOrSilenceEarnsNoStars) {
    PracticeWord word;
    ASSERT_TRUE(PracticeWord::Parse("蘋果", "ping2 guo3", "apple", word));
    const auto frames = PitchTracker::Track(Speak("ping2 guo3", "cmn-latn-pinyin"));
    SpeakerPitch speaker;
    Sprekto::Core::Result heard;
    heard.text = "蘋果";
    heard.result = {{0.93F, 0.3F, 0.9F, "蘋果"}};
    EXPECT_EQ(WordScorer::Score(word, heard, frames, speaker).stars, 3);
    Sprekto::Core::Result unsure = heard;
    unsure.result[0].conf = 0.3F;
    EXPECT_EQ(WordScorer::Score(word, unsure, frames, speaker).stars, 0) << "a guess is not the word";
    Sprekto::Core::Result other;
    other.text = "[unk]";
    EXPECT_EQ(WordScorer::Score(word, other, frames, speaker).stars, 0);
    const auto silence = PitchTracker::Track(std::vector<float>(16000, 0.0F));
    EXPECT_FALSE(WordScorer::Score(word, std::nullopt, silence, speaker).heardSpeech);
}

TEST(WordProgress, RoundTripsAndRefusesDamagedText) {
    WordProgress p;
    p.Record(20800, 2, {0, 0, 1, 0, 0});
    p.Record(20810, 3, {});
    p.Record(20816, 1, {1, 0, 0, 0, 0}); // the first day is past the kept fortnight now
    const auto back = WordProgress::FromJson(p.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bestStars, 3);
    EXPECT_EQ(back->tries, 3);
    EXPECT_EQ(back->box, 1) << "a poor try sends the word back to the first box";
    EXPECT_EQ(back->lastPractised, 20816);
    EXPECT_EQ(back->triesByDay, (std::map<int, int>{{20810, 1}, {20816, 1}}));
    EXPECT_EQ(back->missedTones, (std::array<int, 5>{1, 0, 1, 0, 0}));
    for (
        const char* damaged :
        {"", "{", "[]", "{\"bestStars\":3}", "null",
         R"({"bestStars":9,"tries":1,"box":1,"lastPractised":"","days":{},"missedTones":[0,0,0,0,0]})",
         R"({"bestStars":1,"tries":1,"box":1,"lastPractised":"2026-13-40","days":{},"missedTones":[0,0,0,0,0]})",
         R"({"bestStars":1,"tries":1,"box":1,"lastPractised":"","days":{"x":1},"missedTones":[0,0,0,0,0]})",
         R"({"bestStars":1,"tries":1,"box":1,"lastPractised":"","days":{},"missedTones":[0,0]})"})
        EXPECT_FALSE(WordProgress::FromJson(damaged)) << damaged;
}

TEST(PracticeProgress, ADamagedEntryResetsThatWordOnlyWithALogLine) {
    Okavel::Testing::TemporaryFolder folder{"okavel-tone-progress"};
    Okavel::MemoryLogSink log;
    {
        Okavel::KeyValueStore store(folder.Path() / "prefs.sqlite");
        PracticeProgress progress(store);
        ASSERT_TRUE(progress.Record("上", 20817, 3, {}));
        ASSERT_TRUE(progress.Record("下", 20817, 2, {0, 0, 0, 1, 0}));
        store.SetString("TonePractice/下", "{\"bestStars\":2,\"tri");
        ASSERT_TRUE(store.Save());
    }
    Okavel::KeyValueStore reopened(folder.Path() / "prefs.sqlite");
    PracticeProgress progress(reopened);
    EXPECT_EQ(progress.Get("上").bestStars, 3);
    EXPECT_EQ(progress.Get("下").tries, 0);
    EXPECT_TRUE(log.Contains("the saved practice of 下 is damaged")) << log.All();
    ASSERT_TRUE(progress.Record("下", 20818, 1, {}));
    EXPECT_EQ(progress.Get("下").tries, 1);
}

TEST(LeitnerOrder, LowerBoxesAndOlderWordsComeFirst) {
    std::vector<WordProgress> words(7);
    words[0].box = 3;
    words[1].box = 1, words[1].lastPractised = 20817;
    words[2].box = 2;
    words[3].box = 1, words[3].lastPractised = 20810;
    words[4].box = 5;
    words[5].box = 1; // never practised
    words[6].box = 2, words[6].lastPractised = 20800;
    EXPECT_EQ(LeitnerOrder::NextSet(words), (std::vector<std::size_t>{5, 3, 1, 2, 6}));
    EXPECT_EQ(LeitnerOrder::NextSet(std::vector<WordProgress>(2)).size(), 2U);
}

TEST(PracticeCalendar, DatesRoundTrip) {
    EXPECT_EQ(PracticeCalendar::Format(20817), "2026-12-30");
    EXPECT_EQ(PracticeCalendar::Parse("2026-12-30"), 20817);
    for (const char* bad : {"", "2026-02-30", "2026-12-30x", "30/12/2026"})
        EXPECT_EQ(PracticeCalendar::Parse(bad), -1) << bad;
}

} // namespace

namespace {

// The practice words are words the word model knows, with the same pinyin, or
// the recognizer's grammar would ask for a word it cannot hear.
TEST(PracticeWords, AreWordsOfTheWordModel) {
    const std::filesystem::path source = OKAVEL_SOURCE_DIR_FOR_TESTS;
    std::map<std::string, std::string> vocabulary;
    std::ifstream lines(source / "tools" / "wordmodel" / "vocabulary.txt");
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find(' ');
        vocabulary[line.substr(0, space)] = line.substr(space + 1);
    }
    const auto words = PracticeWords::Load(source / "content" / "speech" / "tone" / "words.json");
    ASSERT_GE(words.size(), 5U);
    for (const auto& word : words) {
        EXPECT_EQ(vocabulary[word.characters], word.pinyin) << word.characters;
        EXPECT_TRUE(std::filesystem::exists(source / "content" / "speech" / "sprites" / "tone" /
                                            (word.picture + ".svg")))
            << word.picture;
    }
}

} // namespace
