// Book pages, vocabulary cards and pinyin tones played from the packaged
// content, as the scenes' state machines and buttons call them.
#include "LearningFixture.h"

#include "tests/support/TemporaryFolder.h"

#include "app/content/AudioPlayResources.h"
#include "app/content/AudioResources.h"
#include "app/content/BookTextAudio.h"
#include "app/content/PinyinFiveTest.h"
#include "app/content/PinyinFiveVoicew.h"
#include "app/content/SpriteResources.h"
#include "app/content/Talking.h"

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteRenderer.h"

#include <fstream>

namespace LearningTesting {
namespace {

using Okavel::AudioSource;

// Learning scripts are placed on objects and called directly, then judged by the clip and playing
// time of the AudioSource on the same object, by the sprites and buttons they change, and by the
// events they send. Sound moves on only as the engine is stepped, so a test steps frames before it
// measures the output level or the time: 60 frames of 1/60 make one second. The tests of the
// narration player share a fixture that wires its slider, pictures and clip before the first
// frame.
AudioSource* SourceOf(Okavel::Component* player) {
    return player->GetComponent<AudioSource>();
}

TEST_F(LearningFixture, ABookPageIsReadAloudFromItsUnitOptionsAndText) {
    // The unit comes last in the call but first in the path: A, p01, Unit3 becomes Unit3/A/p01
    // under BookText.
    EXPECT_EQ(BookTextAudio::ClipPath("A", "p01", "Unit3"), "BookText/Unit3/A/p01");
    auto* book = Place<BookTextAudio>("Book");
    engine.Step(1.0 / 60);
    book->StartAudio("A", "p02", "Unit1");
    auto* source = SourceOf(book);
    ASSERT_TRUE(source->clip) << log.All();
    EXPECT_EQ(source->clip->name, "p02");
    // Half a second of playing, so that the next page has a position to reset.
    engine.StepFrames(30, 1.0 / 60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(OutputLevel(), 0.01f) << "the page is heard";

    // Another page replaces the first from its start.
    book->StartAudio("A", "p03", "Unit1");
    // No frame runs between the call and these checks, so StartAudio itself must swap the clip and
    // set the time back from about 0.5 to the start.
    EXPECT_EQ(source->clip->name, "p03");
    EXPECT_LT(source->time(), 0.05f);
}

TEST_F(LearningFixture, VocabularyClipsJoinThePrefixAndTheNameAsTheyAre) {
    auto* words = Place<AudioResources>("Words");
    engine.Step(1.0 / 60);
    // Prefix and name are joined with no separator added, so the slash has to be part of the
    // prefix.
    words->FolderLocationSounds = "Words/";
    words->StartAudio("cat");
    ASSERT_TRUE(SourceOf(words)->clip);
    EXPECT_EQ(SourceOf(words)->clip->name, "cat");

    words->FolderLocationSounds = "Words";
    // A name that does not load must also clear the clip of the earlier call; otherwise the
    // learner would hear the old word for the new one.
    words->StartAudio("cat");
    EXPECT_FALSE(SourceOf(words)->clip) << "Words + cat is Wordscat, which is not packaged";
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Warning, "\"Wordscat\""));
    engine.StepFrames(10, 1.0 / 60);
    EXPECT_FALSE(SourceOf(words)->isPlaying());
}

TEST_F(LearningFixture, OnePinyinToneIsPlayedAndItsPathRemembered) {
    auto* tones = Place<AudioResources>("Tones");
    engine.Step(1.0 / 60);
    tones->Pinyin("m", "a", "63");
    EXPECT_EQ(tones->PinyinFolderLocation, "Pinyin/m/a/63");
    ASSERT_TRUE(SourceOf(tones)->clip);
    engine.StepFrames(12, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f);
}

// One syllable, given in its two parts, with the buttons it should leave visible and whether it
// should send the event Wrong.
struct TonePanelCase {
    const char* up;
    const char* down;
    std::vector<bool> shown; // ZeroBt .. FourBt
    bool wrong;
};

TEST_F(LearningFixture, TheTonePanelShowsOneButtonPerToneClipAndWrongForAnEmptySyllable) {
    auto* panel = Place<PinyinFiveVoicew>("Panel", false);
    std::vector<Okavel::GameObject*> buttons;
    for (const char* name : {"ZeroBt", "OneBt", "TwoBt", "ThreeBt", "FourBt"})
        buttons.push_back(engine.CreateObject(name));
    // The vector keeps the same order as the fields, so position n in the expected list is the
    // button for tone n.
    panel->ZeroBt = buttons[0];
    panel->OneBt = buttons[1];
    panel->TwoBt = buttons[2];
    panel->ThreeBt = buttons[3];
    panel->FourBt = buttons[4];
    // Beside the packaged table, a syllable recorded in two tones only.
    Okavel::Testing::TemporaryFolder extra("okavel-tones");
    std::filesystem::create_directories(extra.Path() / "Pinyin/h/ao");
    for (const char* tone : {"61.ogg", "63.ogg"})
        std::filesystem::copy_file(LearningContent() / "Pinyin/h/ao" / tone,
                                   extra.Path() / "Pinyin/h/ao" / tone);
    // A folder and a text file beside the two clips must not be counted as tones.
    std::filesystem::create_directories(extra.Path() / "Pinyin/h/ao/notes");
    std::ofstream(extra.Path() / "Pinyin/h/ao/readme.txt") << "not a clip";
    const TonePanelCase cases[] = {
        {"m", "a", {true, true, true, true, true}, false},
        {"b", "o", {false, true, true, true, true}, false},
        {"zh", "ong", {false, true, true, true, true}, false},
        {"b", "i_", {false, false, false, false, false}, true},
        {"q", "ong", {false, false, false, false, false}, true},
    };
    for (const auto& c : cases) {
        // Events pile up over the whole test, so the count before the call marks where this case's
        // own events begin.
        size_t before = Events().size();
        panel->FiveVoicew(c.up, c.down);
        std::vector<bool> shown;
        for (auto* b : buttons)
            shown.push_back(b->activeSelf());
        EXPECT_EQ(shown, c.shown) << c.up << c.down;
        // audiolenght holds the last index, not the count, so an empty list gives -1. The size is
        // cast before the subtraction because an unsigned zero minus one would wrap.
        EXPECT_EQ(static_cast<int>(panel->audiopinyin.size()) - 1, panel->audiolenght);
        auto all = Events();
        std::vector<std::string> sent(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        EXPECT_EQ(sent, c.wrong ? std::vector<std::string>{"Wrong"} : std::vector<std::string>{})
            << c.up << c.down;
    }
    // From here clips are looked up in the small folder. The cache is cleared as well, since
    // answers kept from the packaged content could otherwise be used for the same paths.
    Okavel::Resources::SetRoot(extra.Path());
    Okavel::Resources::ClearCache();
    panel->FiveVoicew("h", "ao");
    std::vector<bool> shown;
    for (auto* b : buttons)
        shown.push_back(b->activeSelf());
    // Files 61 and 63 light positions 1 and 3, so a gap in the tones stays a gap and the buttons
    // are not filled from the left.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false}))
        << "exactly the first and third tones";
    // Puts the packaged content back, so that nothing later looks for clips in the temporary
    // folder.
    Okavel::Resources::SetRoot(LearningContent());
}

TEST_F(LearningFixture, TheClipPresenceTestAnswersOkOrRepeatAndPlaysNothing) {
    auto* test = Place<PinyinFiveTest>("Test");
    engine.Step(1.0 / 60);
    test->Topic("Pinyin/b/a/61");
    EXPECT_EQ(Events(), std::vector<std::string>{"OK"});
    ASSERT_TRUE(SourceOf(test)->clip);
    EXPECT_EQ(SourceOf(test)->clip->name, "61");
    // The clip is set on the source but not started; a few frames would show it if it were.
    engine.StepFrames(5, 1.0 / 60);
    EXPECT_FALSE(SourceOf(test)->isPlaying());

    test->Topic("Pinyin/b/o/60");
    // The list still holds the OK of the first call, so the second call added exactly one event.
    EXPECT_EQ(Events(), (std::vector<std::string>{"OK", "Repeat"}));
    EXPECT_FALSE(SourceOf(test)->clip) << "the earlier clip is not left behind";
}

TEST_F(LearningFixture, CardsShowThePictureAtTheirIndexOfTheFolderInNameOrder) {
    auto* card = Place<SpriteResources>("Card", false);
    card->VocabularyImage = engine.CreateObject("Picture")->AddComponent<Okavel::SpriteRenderer>();
    card->FolderLocationImage = "Vocabulary/Animals";
    // The index counts from zero in name order, so 2 is the third picture, 03-rabbit.
    card->StartSprite(2);
    ASSERT_TRUE(card->ImageSpriteAtlas);
    EXPECT_EQ(card->ImageSpriteAtlas->name, "03-rabbit");
    EXPECT_EQ(card->VocabularyImage->sprite, card->ImageSpriteAtlas);

    card->StartSprite(40);
    EXPECT_EQ(card->ImageSpriteAtlas->name, "03-rabbit") << "an index outside the folder changes nothing";
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Warning, "there is none at index 40"));
}

TEST_F(LearningFixture, AVocabularyCardShowsItsPictureAndSaysItsWord) {
    auto* card = Place<AudioPlayResources>("Card");
    card->VocabularyImage = engine.CreateObject("Picture")->AddComponent<Okavel::SpriteRenderer>();
    card->FolderLocationImage = "Vocabulary/Animals";
    card->FolderLocationSounds = "Words/";
    card->clipName = "panda";
    engine.Step(1.0 / 60);
    // One call sets both halves of the card: the picture comes from index 3, the fourth file, and
    // the word from clipName. Nothing ties the two together, so the caller has to choose a
    // matching pair.
    card->StartImage(3);
    EXPECT_EQ(card->ImageSpriteAtlas->name, "04-panda");
    EXPECT_EQ(card->VocabularyImage->sprite, card->ImageSpriteAtlas);
    EXPECT_EQ(SourceOf(card)->clip->name, "panda");
    engine.StepFrames(12, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f);
}

class TalkingPlayer : public LearningFixture {
protected:
    // The cat and dog pictures serve as the two button faces: being different, they let a test
    // tell which one the player has set.
    TalkingPlayer() {
        talking = Place<Talking>("Talking");
        talking->audioSource = SourceOf(talking);
        talking->clipNames = Okavel::Resources::Load<Okavel::AudioClip>("Stories/Story1-narration");
        talking->slider = engine.CreateObject("Slider")->AddComponent<Okavel::Slider>();
        talking->stopimage = engine.CreateObject("Pause")->AddComponent<Okavel::Image>();
        talking->playsprite = Okavel::Resources::Load<Okavel::Sprite>("Pictures/Animals/cat");
        talking->stopsprite = Okavel::Resources::Load<Okavel::Sprite>("Pictures/Animals/dog");
        engine.Step(1.0 / 60);
    }
    Talking* talking = nullptr;
};

TEST_F(TalkingPlayer, PausingTwiceResumesWhereItPausedAndTheSliderFollows) {
    ASSERT_TRUE(talking->clipNames);
    talking->StartAudio();
    EXPECT_EQ(talking->stopimage->sprite, talking->playsprite);
    engine.StepFrames(60, 1.0 / 60);
    // StopAudio is a toggle: the first call pauses and the next one resumes.
    talking->StopAudio();
    // The flag reads against its name: stop is false while the player is paused and true once it
    // plays again.
    EXPECT_FALSE(talking->stop);
    EXPECT_EQ(talking->stopimage->sprite, talking->stopsprite);
    float pausedAt = talking->audioSource->time();
    EXPECT_NEAR(pausedAt, 1.0f, 0.05f);
    engine.StepFrames(60, 1.0 / 60);
    EXPECT_FLOAT_EQ(talking->audioSource->time(), pausedAt);
    // The slider holds the played share of the clip, from 0 to 1, not seconds.
    EXPECT_NEAR(talking->slider->value(), pausedAt / talking->clipNames->length(), 1e-3);

    talking->StopAudio();
    EXPECT_TRUE(talking->stop);
    engine.StepFrames(30, 1.0 / 60);
    // Paused near 1.0, half a second more gives about 1.5; a restart would give about 0.5.
    EXPECT_NEAR(talking->audioSource->time(), pausedAt + 0.5f, 0.05f) << "resumed, not restarted";
    EXPECT_GT(OutputLevel(), 0.01f);
}

TEST_F(TalkingPlayer, TheSliderSeeksAndTheEndRestsPausedAtTheStart) {
    talking->StartAudio();
    engine.Step(1.0 / 60);
    // Setting the value without notifying leaves the slider's own callback out, so the seek
    // checked below comes from the direct call to ChangeAudioTime.
    talking->slider->SetValueWithoutNotify(0.5f);
    talking->ChangeAudioTime();
    EXPECT_NEAR(talking->audioSource->time(), talking->clipNames->length() / 2, 0.02f);

    // One hundredth of the clip is left, so the 60 frames run past its end as long as it is
    // shorter than 100 seconds.
    talking->slider->SetValueWithoutNotify(0.99f);
    talking->ChangeAudioTime();
    engine.StepFrames(60, 1.0 / 60);
    // Reaching the end leaves the player as a pause would, with the same flag and picture, but
    // with slider and time back at zero.
    EXPECT_FALSE(talking->stop);
    EXPECT_FLOAT_EQ(talking->slider->value(), 0.0f);
    EXPECT_FLOAT_EQ(talking->audioSource->time(), 0.0f);
    EXPECT_EQ(talking->stopimage->sprite, talking->stopsprite);
    engine.StepFrames(30, 1.0 / 60);
    EXPECT_FALSE(talking->audioSource->isPlaying()) << "an ended clip does not start again by itself";

    // With the flag already false, the toggle takes its resume branch, and 30 frames from zero
    // bring the time to about 0.5.
    talking->StopAudio();
    engine.StepFrames(30, 1.0 / 60);
    EXPECT_NEAR(talking->audioSource->time(), 0.5f, 0.05f)
        << "the pause button plays it again from the start";
}

} // namespace
} // namespace LearningTesting
