// Every piece of the packaged learning content, walked on its own screen: each
// book page, each cell of the pinyin table and each of its tones, each song,
// story and picture-show card has its picture, its text and a clip that is
// heard when it plays. Then every clip is measured: never clipped, and all at
// one loudness.
#include "LearningFixture.h"

#include "app/content/AnimalsShowXml.h"
#include "app/content/BookShelf.h"
#include "app/content/LearningData.h"
#include "app/content/MusicPlay.h"
#include "app/content/PictureCards.h"
#include "app/content/PinyinTable.h"
#include "app/content/SongLyrics.h"
#include "app/content/StoryVideo2.h"

#include "platform/audio/AudioDecoder.h"
#include "platform/media/VideoClip.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <fstream>

namespace LearningTesting {
namespace {

// Calls the players' own methods rather than tapping, and checks after each step what is shown,
// which clip is set and whether the mixer puts out sound. The screen tests open one scene, loop
// over the content that its component or data file lists, and step the engine so that there is
// output to measure. The last test uses no scene: it decodes the .ogg files from the content
// folders, measures each one and compares it with the median of all. Open has to come before On,
// which looks objects up in the loaded scene.
class ContentWalk : public LearningFixture {
protected:
    // Runs before the test body, so the size is in force when Open loads a scene.
    ContentWalk() { Okavel::Screen::SetSize(1280, 800); }

    // A failed load returns from Open only and the calling test runs on, so a test needs its own
    // check before it uses what the scene should hold.
    void Open(const std::string& scene) {
        ASSERT_TRUE(engine.LoadSceneNow(scene)) << log.All();
        engine.StepFrames(2, 1.0 / 60);
    }
    // A missing object is recorded as a failure without ending the test, and the result is then
    // null; check it before use.
    template <class T> T* On(const std::string& path) {
        auto* object = engine.Find(path);
        EXPECT_TRUE(object) << path;
        return object ? object->GetComponent<T>() : nullptr;
    }
    // A clip was started: after a quarter of a second something is heard.
    bool Heard() {
        // Fifteen frames move playback on by 0.25 s, but only the last 0.08 s, about 3840 samples,
        // is measured, so a clip has time to get past a soft start. The limit of 0.003 is roughly
        // -50 dB.
        engine.StepFrames(15, 1.0 / 60);
        return OutputLevel(0.08f) > 0.003f;
    }
    // Reads the list from the content folder itself, so a test can take what it expects from the
    // data rather than from the component it checks.
    static Okavel::Json Data(const std::string& name) {
        std::ifstream in(LearningContent() / "data" / name);
        return Okavel::Json::parse(in);
    }
};

// Characters of the learners' script in a sentence (punctuation aside).
int HanCount(const std::string& text) {
    int count = 0;
    // Steps by whole UTF-8 characters, so i always stands on a lead byte as long as the text is
    // well formed.
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte alone gives the length in bytes: below 0x80 one, below 0xE0 two, below
        // 0xF0 three, otherwise four.
        size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The range counted below lies wholly within three-byte characters. 貓 is E8 B2 93: 0x8000
        // + 0xC80 + 0x13 gives 0x8C93, which counts. The full stop 。 is three bytes as well, but
        // its code 0x3002 is outside the range.
        if (length == 3) {
            unsigned code = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                            (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            if (code >= 0x4E00 && code <= 0x9FFF) ++count;
        }
        i += length;
    }
    return count;
}

TEST_F(ContentWalk, EveryBookPageShowsItsDrawingAndSentenceAndIsReadAloud) {
    Open("Book");
    auto* library = On<BookShelf>("Library");
    ASSERT_TRUE(library);
    // A lower bound, because an empty shelf would let the loops below pass without checking a
    // page.
    ASSERT_GE(library->BookCount(), 6);
    auto* reader = On<Okavel::AudioSource>("Reader");
    for (int b = 0; b < library->BookCount(); ++b) {
        library->OpenBook(b);
        EXPECT_GE(library->PageCount(), 8) << "book " << b;
        EXPECT_LE(library->PageCount(), 12) << "book " << b;
        for (int p = 0; p < library->PageCount(); ++p) {
            SCOPED_TRACE("book " + std::to_string(b) + " page " + std::to_string(p + 1));
            // OpenBook already shows the first page, so a turn is needed only from the second on;
            // the next line proves that each call moved exactly one page.
            if (p > 0) library->NextPage();
            ASSERT_EQ(library->page, p);
            ASSERT_TRUE(library->picture->sprite);
            auto sentence = library->sentence->text;
            EXPECT_GE(HanCount(sentence), 2) << sentence;
            EXPECT_LE(HanCount(sentence), 8) << sentence;
            EXPECT_FALSE(library->pinyin->text.empty());
            ASSERT_TRUE(reader->clip);
            // Picture and clip of a page share a name, such as p02, so equal names show that the
            // sound belongs to the drawing.
            EXPECT_EQ(reader->clip->name, library->picture->sprite->name) << "the page's own clip";
            EXPECT_TRUE(Heard());
        }
    }
}

// The syllables come from pinyin.json, not from the chart. Comparing the total with CellCount at
// the end therefore catches both a cell that is missing and one that should not be there.
TEST_F(ContentWalk, EveryPinyinCellOpensItsTonesAndEachToneIsHeard) {
    Open("Pinyin");
    auto* chart = On<PinyinTable>("Chart");
    ASSERT_TRUE(chart);
    auto table = Data("pinyin.json");
    auto* source = On<Okavel::AudioSource>("Tones");
    int cells = 0, tones = 0;
    for (const auto& row : table["rows"]) {
        auto initial = row["initial"].get<std::string>();
        for (const auto& [column, spelled] : row["cells"].items()) {
            // Choose takes the final as the clip folders name it, which can differ from what is
            // displayed: n with "ve" is shown as nüē. The spelling from the table is kept for the
            // comparison after Choose.
            auto final = PinyinTable::FolderFinal(initial, spelled.get<std::string>());
            SCOPED_TRACE(initial + "/" + final);
            chart->Choose(initial, final);
            ASSERT_EQ(chart->spelling, spelled.get<std::string>());
            ++cells;
            int shown = 0;
            for (int tone = 0; tone <= 4; ++tone) {
                static const char* buttons[] = {"ZeroBt", "OneBt", "TwoBt", "ThreeBt", "FourBt"};
                // A button that cannot be found is a tone this syllable does not offer. It is
                // skipped here, and the count of shown buttons makes sure that no more than one of
                // the five is absent.
                if (!engine.Find(std::string("Canvas/") + buttons[tone])) continue;
                ++shown;
                chart->Tone(tone);
                ASSERT_TRUE(source->clip);
                // The clip's name ends in the tone's digit: the third tone is "63".
                EXPECT_EQ(source->clip->name, "6" + std::to_string(tone));
                EXPECT_TRUE(Heard()) << "tone " << tone;
                ++tones;
            }
            EXPECT_GE(shown, 4) << "the four tones at least";
        }
    }
    EXPECT_GE(cells, 400) << "the whole table";
    EXPECT_EQ(chart->CellCount(), cells) << "one tappable cell per syllable, none for the empty places";
    EXPECT_GE(tones, 4 * cells);
}

TEST_F(ContentWalk, EverySongIsSungWithItsWordsShownAsItPlays) {
    Open("Songs");
    auto* music = On<MusicPlay>("Music");
    auto* words = On<SongLyrics>("Words");
    ASSERT_TRUE(music && words);
    ASSERT_GE(static_cast<int>(music->clipNames.size()), 8);
    for (int i = 0; i < static_cast<int>(music->clipNames.size()); ++i) {
        music->StartAudio(i);
        auto clip = music->clipNames[static_cast<size_t>(i)];
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->name);
        EXPECT_GE(clip->length(), 30.0f);
        EXPECT_LE(clip->length(), 60.0f);
        // The new song's words are counted a frame after StartAudio, not straight after it.
        engine.StepFrames(1, 1.0 / 60);
        EXPECT_GT(words->LineCount(), 3);
        // Into the first sung line: its words and pinyin are up.
        engine.StepFrames(240, 1.0 / 60);
        // 241 frames, just over four seconds, have run since StartAudio, which takes the song past
        // its instrumental opening.
        EXPECT_FALSE(On<Okavel::Text>("Canvas/Line")->text.empty());
        EXPECT_FALSE(On<Okavel::Text>("Canvas/LinePinyin")->text.empty());
        EXPECT_TRUE(Heard());
    }
}

TEST_F(ContentWalk, EveryStoryIsAWideVideoWithItsNarration) {
    Open("Stories");
    auto* story = On<StoryVideo2>("Canvas/Progress");
    auto* video = On<Okavel::VideoPlayer>("Canvas/Video");
    ASSERT_TRUE(story && video);
    ASSERT_GE(story->videoClips.size(), 4u);
    for (size_t i = 0; i < story->videoClips.size(); ++i) {
        story->Number(static_cast<int>(i));
        ASSERT_TRUE(video->clip);
        SCOPED_TRACE(video->clip->name);
        EXPECT_EQ(video->clip->width, 1280);
        EXPECT_EQ(video->clip->height, 720);
        EXPECT_GE(video->length(), 45.0);
        EXPECT_LE(video->length(), 90.0);
        // Narrations and videos are parallel lists: entry i of one belongs to entry i of the
        // other.
        ASSERT_TRUE(story->audioClips[i]);
        EXPECT_NEAR(story->audioClips[i]->length(), video->length(), 0.5)
            << "narration as long as the pictures";
        engine.StepFrames(60, 1.0 / 60);
        EXPECT_TRUE(video->isPlaying());
        EXPECT_TRUE(Heard()) << "the narration";
    }
}

TEST_F(ContentWalk, EveryPictureShowCardShowsItsWordAndSaysIt) {
    Open("PictureShow");
    auto shows = Data("shows.json");
    ASSERT_GE(shows["shows"].size(), 4u);
    for (const auto& show : shows["shows"]) {
        auto topic = show["topic"].get<std::string>();
        engine.Find("Shows")->GetComponent<AnimalsShowXml>()->Implement(topic);
        // Implement puts in a new show, which starts on a following frame; its cards are read only
        // after that.
        engine.StepFrames(2, 1.0 / 60);
        auto* cards = On<PictureCards>(topic + "(Clone)");
        ASSERT_TRUE(cards) << topic;
        EXPECT_FALSE(cards->title->text.empty()) << "a title for " << topic;
        EXPECT_GE(cards->CardCount(), 8) << topic;
        EXPECT_LE(cards->CardCount(), 12) << topic;
        auto* voice = cards->GetComponent<Okavel::AudioSource>();
        for (int i = 0; i < cards->CardCount(); ++i) {
            SCOPED_TRACE(topic + "/" + cards->NameOf(i));
            cards->Tap(i);
            ASSERT_TRUE(cards->picture->sprite);
            // NameOf(i) is the one key for a card: the sprite here and the clip below must both
            // carry it, so a card cannot show one thing and say another.
            EXPECT_EQ(cards->picture->sprite->name, cards->NameOf(i));
            EXPECT_FALSE(cards->word->text.empty());
            EXPECT_FALSE(cards->pinyin->text.empty());
            ASSERT_TRUE(voice->clip);
            EXPECT_EQ(voice->clip->name, cards->NameOf(i));
            EXPECT_TRUE(Heard());
        }
    }
}

struct Level {
    // The largest absolute sample of any channel, in decibels below full scale 1.0: 0.5 gives
    // about -6.
    double peakDb;
    // The mean power of the clip's 50 ms windows within 20 dB of its loudest
    // (a gated loudness: the pauses between words do not count).
    double loudnessDb;
};

Level Measure(const Okavel::AudioClip& clip) {
    // samples() counts per channel, so the interleaved buffer needs that many times the channels.
    std::vector<float> samples(static_cast<size_t>(clip.samples()) * static_cast<size_t>(clip.channels()));
    clip.GetData(samples, 0);
    // Whole frames times channels, so each window starts on a frame boundary: 48 kHz stereo gives
    // 2400 * 2 = 4800 values.
    size_t window = static_cast<size_t>(clip.frequency() / 20) * static_cast<size_t>(clip.channels());
    std::vector<double> powers;
    // A remainder shorter than a window is left out; a clip shorter than one window yields no
    // powers at all and ends at the lower limit below.
    for (size_t start = 0; start + window <= samples.size(); start += window) {
        double sum = 0;
        for (size_t i = start; i < start + window; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        powers.push_back(sum / static_cast<double>(window));
    }
    double loudest = powers.empty() ? 0 : *std::max_element(powers.begin(), powers.end());
    double active = 0;
    int count = 0;
    // A hundredth of the power is 20 dB down. With powers 0.04, 0.02 and 0.0001 the bar is 0.0004,
    // so the mean is 0.03, about -15.2 dB. In a silent clip nothing exceeds 0 and count stays 0.
    for (double p : powers)
        if (p > loudest * 0.01) {
            active += p;
            ++count;
        }
    double peak = 0;
    for (float v : samples)
        peak = std::max(peak, static_cast<double>(std::abs(v)));
    // Amplitude takes a factor of 20 and power one of 10, which puts both on the same scale. The
    // lower limits keep the logarithm from zero: silence reads -180 dB for the peak and -120 dB
    // for the loudness.
    return {20 * std::log10(std::max(peak, 1e-9)),
            10 * std::log10(std::max(count ? active / count : 0, 1e-12))};
}

// Needs two passes, because the median is known only once every clip has been measured.
TEST_F(ContentWalk, EveryClipIsLoudEnoughNeverClippedAndAsLoudAsTheOthers) {
    std::vector<std::pair<std::string, Level>> levels;
    for (const char* folder : {"Pinyin", "BookText", "Words", "Songs", "Stories"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(LearningContent() / folder)) {
            if (entry.path().extension() != ".ogg") continue;
            auto clip = Okavel::AudioDecoder::Read(entry.path());
            ASSERT_TRUE(clip) << entry.path();
            levels.emplace_back(std::filesystem::relative(entry.path(), LearningContent()).string(),
                                Measure(*clip));
        }
    }
    ASSERT_GT(levels.size(), 1700u);
    std::vector<double> loudness;
    for (auto& [name, level] : levels)
        loudness.push_back(level.loudnessDb);
    // Puts the middle value where sorting would, without sorting the rest; for an even count it is
    // the upper of the two middle ones. This reorders loudness, while levels keeps its names and
    // values paired for the messages.
    std::nth_element(loudness.begin(), loudness.begin() + static_cast<long>(loudness.size() / 2),
                     loudness.end());
    double median = loudness[loudness.size() / 2];
    EXPECT_GT(median, -20.0) << "loud enough for a tablet's speaker";
    for (auto& [name, level] : levels) {
        // A peak of -1 dB is a sample of about 0.89.
        EXPECT_LE(level.peakDb, -1.0) << name << " is clipped or nearly";
        // Two decibels either side of the median, so two clips that pass differ by at most four.
        EXPECT_NEAR(level.loudnessDb, median, 2.0) << name;
    }
}

} // namespace
} // namespace LearningTesting
