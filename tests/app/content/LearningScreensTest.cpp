// The learning screens as a child uses them: each scene file loaded as the app
// loads it, taps through the platform's input layer on a 1280 x 720 screen,
// and what is shown and heard afterwards.
#include "LearningFixture.h"

#include "tests/support/OversizedPictures.h"
#include "tests/support/TemporaryFolder.h"

#include "app/content/AudioResources.h"
#include "app/content/BookShelf.h"
#include "app/content/MusicPlay.h"
#include "app/content/PinyinTable.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

#include <fstream>

namespace LearningTesting {
namespace {

// Works the scenes as a finger would and then reads texts, sprites, clip names and the mixer's
// level. TapOn finds an object's centre with ScreenRectOf and presses there through TapAt; Drag
// moves the pointer in small steps. Time passes only when a test steps the engine, so sounds and
// animations are checked after enough frames have run. Two tests work on a temporary copy of the
// content with files spoiled or removed, and have to redirect both content roots to it before
// Open.
struct ScreenBox {
    float x = 0, y = 0, width = 0, height = 0; // centre and size, in screen pixels
};

class LearningScreen : public LearningFixture {
protected:
    // Tap depends on this size: its 640 and 360 are half the width and height.
    LearningScreen() { Okavel::Screen::SetSize(1280, 720); }

    // A failed load leaves Open only, and the test that called it runs on, so tests check what
    // they fetch before using it.
    void Open(const std::string& scene) {
        ASSERT_TRUE(engine.LoadSceneNow(scene)) << log.All();
        engine.StepFrames(2, 1.0 / 60);
    }
    // A tap at a point of the 1280 x 720 design, measured from the centre (y up).
    void Tap(float x, float y) {
        // Shifts the origin from the centre to the screen's corner: (-330, -90) becomes (310,
        // 270).
        Okavel::Vector2 at{640 + x, 360 + y};
        Okavel::Input::PressPointer(at);
        engine.Step(1.0 / 60);
        Okavel::Input::ReleasePointer(at);
        engine.Step(1.0 / 60);
    }
    void TapAt(Okavel::Vector2 screen) {
        // Press and release each get their own frame, so the engine sees the pointer go down and
        // come up as two events.
        Okavel::Input::PressPointer(screen);
        engine.Step(1.0 / 60);
        Okavel::Input::ReleasePointer(screen);
        engine.Step(1.0 / 60);
    }
    // A finger pressed at `from` and moved to `to` over a few frames.
    void Drag(Okavel::Vector2 from, Okavel::Vector2 to) {
        Okavel::Input::PressPointer(from);
        engine.Step(1.0 / 60);
        // Eight equal moves with a frame after each, so the engine sees a travelling pointer and
        // not a jump: a drag of -300 goes 37.5 pixels at a time. The eighth move already reaches
        // `to`, where the release follows.
        for (int i = 1; i <= 8; ++i) {
            Okavel::Input::MovePointer(from + (to - from) * (static_cast<float>(i) / 8));
            engine.Step(1.0 / 60);
        }
        Okavel::Input::ReleasePointer(to);
        engine.Step(1.0 / 60);
    }
    // An object's rectangle on the screen: centre x, centre y, width, height.
    ScreenBox ScreenRectOf(const std::string& path) {
        auto* object = engine.Find(path);
        EXPECT_TRUE(object) << path;
        auto* rect = object ? dynamic_cast<Okavel::RectTransform*>(object->transform()) : nullptr;
        auto* canvas = object ? object->GetComponentInParent<Okavel::Canvas>() : nullptr;
        // Without a rectangle or a canvas the result is all zeros, and a tap aimed at it lands at
        // (0, 0).
        if (!rect || !canvas) return {};
        auto corners = rect->GetWorldCorners();
        auto low = canvas->WorldToScreen(corners[0]), high = canvas->WorldToScreen(corners[2]);
        // Corners (100, 50) and (300, 150) give centre (200, 100) and size 200 x 100.
        return {(low.x + high.x) / 2, (low.y + high.y) / 2, high.x - low.x, high.y - low.y};
    }
    Okavel::Vector2 ScreenPointOf(const std::string& path) {
        auto r = ScreenRectOf(path);
        return {r.x, r.y};
    }
    // Taps whatever lies at the object's centre at this moment, so the object must be in view; a
    // table cell may have to be dragged there first.
    void TapOn(const std::string& path) { TapAt(ScreenPointOf(path)); }
    // Screen pixels per canvas unit.
    float Scale() { return ScreenRectOf("Canvas").width / 1280.0f; }
    template <class T> T* On(const std::string& path) {
        auto* object = engine.Find(path);
        EXPECT_TRUE(object) << path;
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Some pieces are hidden by a scale of zero and can still be found, so finding the object is
    // not enough; the horizontal scale has to be above zero too.
    bool Shown(const std::string& path) {
        auto* object = engine.Find(path);
        return object && object->transform()->localScale.x > 0;
    }
};

TEST_F(LearningScreen, TheShelfOpensABookWhosePagesTurnAndAreReadAloud) {
    Open("Book");
    auto* library = On<BookShelf>("Library");
    ASSERT_TRUE(library);
    EXPECT_TRUE(engine.Find("Canvas/Shelf")) << "the shelf first";
    EXPECT_FALSE(engine.Find("Canvas/Reading"));
    // Ten frames are about 0.17 s, longer than the 0.1 s that OutputLevel looks back over, so the
    // whole measured stretch lies within them.
    engine.StepFrames(10, 1.0 / 60);
    // Exact equality is meant: the root mean square is zero only if each sample is.
    EXPECT_EQ(OutputLevel(), 0.0f) << "nothing is read before a book is chosen";

    TapOn("Canvas/Shelf/Covers/Unit2"); // 動物好朋友
    ASSERT_TRUE(engine.Find("Canvas/Reading"));
    EXPECT_FALSE(engine.Find("Canvas/Shelf"));
    EXPECT_EQ(On<Okavel::Text>("Canvas/Reading/Title")->text, "動物好朋友");
    EXPECT_EQ(On<Okavel::Text>("Canvas/Reading/Sentence")->text, "小狗汪汪叫");
    EXPECT_EQ(On<Okavel::Text>("Canvas/Reading/Pinyin")->text, "xiǎo gǒu wāng wāng jiào");
    EXPECT_EQ(On<Okavel::Text>("Canvas/Reading/PageNumber")->text, "1 / 9");
    auto* reader = On<Okavel::AudioSource>("Reader");
    ASSERT_TRUE(reader->clip);
    EXPECT_EQ(On<Okavel::Image>("Canvas/Reading/Picture")->sprite->name, "p01");
    engine.StepFrames(20, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f) << "the first page is read";

    TapOn("Canvas/Reading/Next");
    EXPECT_EQ(On<Okavel::Text>("Canvas/Reading/Sentence")->text, "小貓喵喵叫");
    EXPECT_EQ(reader->clip->name, "p02");
    // From the second of nine pages seven taps reach the last; the other three must change
    // nothing. Pages count from 0, so the last is 8 although the screen numbers it 9.
    for (int i = 0; i < 10; ++i)
        TapOn("Canvas/Reading/Next");
    EXPECT_EQ(library->page, 8) << "the last page stays";
    TapOn("Canvas/Reading/Previous");
    EXPECT_EQ(library->page, 7);
    // played lists the animations in the order they ran, so its last entry is the one this tap
    // started.
    EXPECT_EQ(On<Okavel::Animation>("Canvas/Reading/Previous")->played.back(), "Animation_bookpic1");
    engine.StepFrames(60, 1.0 / 60);
    TapOn("Canvas/Reading/Listen");
    engine.StepFrames(20, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f) << "read again";

    TapOn("Canvas/Reading/ShelfButton");
    EXPECT_TRUE(engine.Find("Canvas/Shelf"));
    // -1 stands for no open book.
    EXPECT_EQ(library->book, -1);
    engine.StepFrames(10, 1.0 / 60);
    EXPECT_EQ(OutputLevel(), 0.0f) << "back on the shelf the reading stops";
}

TEST_F(LearningScreen, ThePinyinTableScrollsByDragAndItsSyllablesPlayTheirTones) {
    Open("Pinyin");
    auto* chart = On<PinyinTable>("Chart");
    ASSERT_TRUE(chart);
    // Gives the first letters of the tone buttons on show, in order of tone. Two and Three both
    // add a T, so "ZOTTF" is all five and "OTTF" the four without the neutral tone.
    auto visibleTones = [&] {
        std::string shown;
        for (const char* b : {"ZeroBt", "OneBt", "TwoBt", "ThreeBt", "FourBt"})
            if (engine.Find(std::string("Canvas/") + b)) shown += b[0];
        return shown;
    };
    // The table opens with ma already chosen and its first tone written, before any tap.
    EXPECT_EQ(On<Okavel::Text>("Canvas/Syllable")->text, "mā");
    EXPECT_EQ(visibleTones(), "ZOTTF") << "ma has the neutral tone too";

    TapOn("Canvas/Table/Cells/bo");
    EXPECT_EQ(chart->spelling, "bo");
    EXPECT_EQ(visibleTones(), "OTTF");
    TapOn("Canvas/ThreeBt");
    EXPECT_EQ(On<Okavel::Text>("Canvas/Syllable")->text, "bǒ");
    auto* tones = On<Okavel::AudioSource>("Tones");
    ASSERT_TRUE(tones->clip);
    // The digit after the 6 is the tone, so the third tone of bo is the clip 63 in the folder of b
    // and o.
    EXPECT_EQ(tones->clip->name, "63");
    EXPECT_EQ(On<AudioResources>("Tones")->PinyinFolderLocation, "Pinyin/b/o/63");
    engine.StepFrames(12, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f) << "bǒ is heard";

    // Where b would meet -i there is no syllable, and nothing to tap.
    auto bo = ScreenPointOf("Canvas/Table/Cells/bo");
    // cellSize is in canvas units while taps are in pixels, hence the factor Scale(). Two cells to
    // the right of bo is an empty place, so the earlier choice has to stand.
    TapAt({bo.x + 2 * chart->cellSize * Scale(), bo.y});
    EXPECT_EQ(chart->spelling, "bo");

    // A drag that starts on a cell moves the table and plays nothing.
    auto* scroll = On<Okavel::ScrollRect>("Canvas/Table");
    // Taken before the drag, since only the change matters: the value grows as the view moves
    // towards the right end.
    float before = scroll->horizontalNormalizedPosition();
    Drag(bo, {bo.x - 300, bo.y});
    EXPECT_GT(scroll->horizontalNormalizedPosition(), before)
        << "dragged left: the finals further right come in";
    EXPECT_EQ(chart->spelling, "bo") << "a drag is not a tap";
    // Further down and right, zhong comes into view as the finger drags the table up and left.
    auto table = ScreenRectOf("Canvas/Table");
    // True when the cell's centre is more than 60 pixels inside each edge of the table, so that a
    // tap there meets the cell and not the border or something beyond it.
    auto inView = [&] {
        auto at = ScreenPointOf("Canvas/Table/Cells/zhong");
        return std::abs(at.x - table.x) < table.width / 2 - 60 &&
               std::abs(at.y - table.y) < table.height / 2 - 60;
    };
    // Measures again before each drag, because the last one moved the cell. Twelve drags are the
    // limit, so a table that does not scroll ends in the assertion below and not in an endless
    // loop.
    for (int i = 0; i < 12 && !inView(); ++i) {
        auto at = ScreenPointOf("Canvas/Table/Cells/zhong");
        // Screen y grows upwards, so a cell below the middle needs an upward drag. A cell to the
        // right and below gives (-250, 150); an axis on which it has already come far enough gets
        // 0.
        Okavel::Vector2 step{at.x > table.x ? -250.0f : 0.0f, at.y < table.y ? 150.0f : 0.0f};
        // The start is always the same point, 60 pixels below the table's middle, so the finger
        // goes down on the table wherever the cell is.
        Drag({table.x, table.y - 60}, Okavel::Vector2{table.x, table.y - 60} + step);
    }
    ASSERT_TRUE(inView());
    TapOn("Canvas/Table/Cells/zhong");
    EXPECT_EQ(chart->spelling, "zhong");
    TapOn("Canvas/FourBt");
    EXPECT_EQ(On<Okavel::Text>("Canvas/Syllable")->text, "zhòng");
    // Chosen by folder names, in which v stands for ü: the text must show nüē, with the tone mark
    // on the e.
    chart->Choose("n", "ve");
    EXPECT_EQ(On<Okavel::Text>("Canvas/Syllable")->text, "nüē");
    EXPECT_FALSE(Shown("Canvas/Missing"));
}

TEST_F(LearningScreen, TheSongListSingsAndShowsTheWordsAsTheyAreSung) {
    Open("Songs");
    auto* music = On<MusicPlay>("Music");
    ASSERT_TRUE(music);
    EXPECT_EQ(On<Okavel::Text>("Canvas/NowPlaying")->text, "小星星");
    EXPECT_EQ(On<Okavel::Text>("Canvas/Line")->text, "") << "the band plays a bar first";
    EXPECT_EQ(On<Okavel::Text>("Canvas/NextLine")->text, "一閃一閃亮晶晶");
    // With the two frames from Open this is about 3.4 s, past the opening bar. The line announced
    // as next has moved up to be the current one.
    engine.StepFrames(200, 1.0 / 60);
    EXPECT_EQ(On<Okavel::Text>("Canvas/Line")->text, "一閃一閃亮晶晶");
    EXPECT_EQ(On<Okavel::Text>("Canvas/LinePinyin")->text, "yī shǎn yī shǎn liàng jīng jīng");
    EXPECT_EQ(On<Okavel::Text>("Canvas/NextLine")->text, "滿天都是小星星");
    EXPECT_GT(OutputLevel(), 0.01f);

    TapOn("Canvas/Pause");
    // The flag reads the other way round from its name: stop is true while the song plays and
    // false while it is paused.
    EXPECT_FALSE(music->stop);
    // While paused, the button carries the sign of what the next tap will do.
    EXPECT_EQ(On<Okavel::Image>("Canvas/Pause")->sprite->name, "play");
    // Twenty frames are a third of a second, so nothing played before the pause is left in the
    // measured 0.1 s.
    engine.StepFrames(20, 1.0 / 60);
    EXPECT_EQ(OutputLevel(), 0.0f) << "paused";
    TapOn("Canvas/Pause");
    EXPECT_TRUE(music->stop);

    TapOn("Canvas/Next");
    EXPECT_EQ(On<Okavel::Text>("Canvas/NowPlaying")->text, "兩隻老虎");
    EXPECT_FLOAT_EQ(music->horizontal, 0.0f);
    // The title changes with the tap itself, but the words are checked two frames later.
    engine.StepFrames(2, 1.0 / 60);
    EXPECT_EQ(On<Okavel::Text>("Canvas/NextLine")->text, "兩隻老虎 兩隻老虎") << "the new song's words";
    // From index 1, six taps reach index 7; the other three must do nothing, neither running past
    // the end nor going round to the first song.
    for (int i = 0; i < 9; ++i)
        TapOn("Canvas/Next");
    EXPECT_EQ(music->index, 7) << "the last song stays";
    TapOn("Canvas/Previous");
    EXPECT_EQ(On<Okavel::Text>("Canvas/NowPlaying")->text, "王老先生有塊地");
}

TEST_F(LearningScreen, TheStoryScreenPlaysPausesAndSeeksByItsSlider) {
    Open("Stories");
    auto* video = On<Okavel::VideoPlayer>("Canvas/Video");
    auto* narration = On<Okavel::AudioSource>("Narration");
    ASSERT_TRUE(video && video->clip && narration && narration->clip);
    EXPECT_EQ(video->clip->name, "Story1");
    engine.StepFrames(60, 1.0 / 60);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_GT(OutputLevel(), 0.01f) << "the narration is heard";

    TapOn("Canvas/PauseButton");
    EXPECT_TRUE(video->isPaused());
    EXPECT_FALSE(narration->isPlaying());
    TapOn("Canvas/Play");
    EXPECT_TRUE(video->isPlaying());

    // Let go of the slider three quarters along: the whole second before.
    auto bar = ScreenRectOf("Canvas/Progress");
    // The bar's left edge is its centre less half its width. A bar 800 wide centred on 640 starts
    // at 240, and three quarters along is 840.
    TapAt({bar.x - bar.width / 2 + bar.width * 0.75f, bar.y});
    // Seeking goes to a whole second: in a video of 50 s, 37.5 becomes 37.
    double target = std::floor(0.75 * video->length());
    // The allowance of 0.05 s is three frames, because playback may already have moved on in the
    // frames that belong to the tap.
    EXPECT_NEAR(video->time(), target, 1.0 / 20);
    // Checked as well as the picture, since one slider has to move both players to the same
    // second.
    EXPECT_NEAR(narration->time(), target, 0.05f);

    TapOn("Canvas/Story3");
    EXPECT_EQ(video->clip->name, "Story3");
    // Changes story while another has only just been chosen, so Restart below acts on the fourth.
    TapOn("Canvas/Story4");
    EXPECT_EQ(video->clip->name, "Story4");
    TapOn("Canvas/Restart"); // back to the start, shown paused
    EXPECT_TRUE(log.Contains("Restart"));
    EXPECT_TRUE(video->isPaused());
    EXPECT_LT(video->time(), 0.05);
}

TEST_F(LearningScreen, APictureShowCardSaysItsWordAndShowsItWithItsPinyin) {
    Open("PictureShow");
    ASSERT_TRUE(engine.Find("Animals(Clone)"));
    EXPECT_EQ(On<Okavel::Text>("Animals(Clone)/Title")->text, "動物");
    EXPECT_EQ(On<Okavel::Text>("Animals(Clone)/Detail/Word")->text, "貓");
    engine.StepFrames(10, 1.0 / 60);
    // The first card's word is already on show at this point, but a card must not speak until it
    // is tapped.
    EXPECT_EQ(OutputLevel(), 0.0f) << "a show opens quietly";

    TapOn("Animals(Clone)/Cards/panda");
    EXPECT_EQ(On<Okavel::Text>("Animals(Clone)/Detail/Word")->text, "熊貓");
    EXPECT_EQ(On<Okavel::Text>("Animals(Clone)/Detail/Pinyin")->text, "xióng māo");
    EXPECT_EQ(On<Okavel::Image>("Animals(Clone)/Detail/Picture")->sprite->name, "panda");
    engine.StepFrames(12, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f) << "熊貓 is said";

    // Shows are switched by the buttons on the canvas; the new one appears as an object named
    // after its topic with "(Clone)" added.
    TapOn("Canvas/Transport");
    ASSERT_TRUE(engine.Find("Transport(Clone)"));
    engine.StepFrames(2, 1.0 / 60); // the new show starts on the next frame
    EXPECT_EQ(On<Okavel::Text>("Transport(Clone)/Title")->text, "交通工具");
    TapOn("Transport(Clone)/Cards/bicycle");
    EXPECT_EQ(On<Okavel::Text>("Transport(Clone)/Detail/Word")->text, "腳踏車");
    EXPECT_EQ(On<Okavel::Text>("Transport(Clone)/Detail/Pinyin")->text, "jiǎo tà chē");
    EXPECT_TRUE(engine.Find("Animals(Clone)")) << "earlier shows stay until the scene removes them";
}

// A damaged picture, or one claiming more pixels than we decode, costs its own page its picture; every other page keeps its
// own, and each page is still read aloud.
TEST_F(LearningScreen, ADamagedBookPictureLeavesOnlyItsOwnPageWithoutAPicture) {
    namespace fs = std::filesystem;
    // The spoiled files go into a temporary copy, so the packaged content that other tests read
    // stays as it is.
    Okavel::Testing::TemporaryFolder copy("okavel-book");
    // Everything but the pictures is only linked, which spares copying it. BookPictures must not
    // be a link: writing through one would change the packaged files.
    for (const auto& entry : fs::directory_iterator(LearningContent()))
        if (entry.path().filename() != "BookPictures")
            fs::create_directory_symlink(entry.path(), copy.Path() / entry.path().filename());
    // Unit1 is the only picture folder in the copy, so in this test no other book has pictures.
    const fs::path pictures = copy.Path() / "BookPictures" / "Unit1";
    fs::create_directories(pictures);
    for (const auto& entry : fs::directory_iterator(LearningContent() / "BookPictures" / "Unit1"))
        fs::copy_file(entry.path(), pictures / entry.path().filename());
    fs::remove(pictures / "p02.png");
    // Begins with the eight bytes that mark a PNG, so a check of the signature alone would accept
    // it; it is what follows that cannot be decoded.
    std::ofstream(pictures / "p02.png") << "\x89PNG\r\n\x1a\n not a picture after all";
    fs::remove(pictures / "p03.png");
    // 9000 x 9000 is 81 million pixels. Written in binary mode so that no byte of the picture is
    // changed on the way to the file.
    std::ofstream(pictures / "p03.png", std::ios::binary) << Okavel::Testing::PngClaiming(9000, 9000);
    // The fixture has already set both roots to the packaged content. Both must be changed, and
    // before Open, or the scene would load from the old place.
    Okavel::Resources::SetRoot(copy.Path());
    engine.SetContentRoot(copy.Path());

    Open("Book");
    TapOn("Canvas/Shelf/Covers/Unit1");
    auto* page = On<Okavel::Image>("Canvas/Reading/Picture");
    auto* reader = On<Okavel::AudioSource>("Reader");
    ASSERT_TRUE(page && page->sprite && reader);
    EXPECT_EQ(page->sprite->name, "p01");
    TapOn("Canvas/Reading/Next");
    // The image object stays the same from page to page, so it has to be emptied: otherwise p01
    // would still be standing here.
    EXPECT_EQ(page->sprite, nullptr) << "page 2 shows no picture rather than another page's";
    EXPECT_EQ(reader->clip->name, "p02");
    engine.StepFrames(20, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f) << "page 2 is still read";
    TapOn("Canvas/Reading/Next");
    EXPECT_EQ(page->sprite, nullptr) << "a picture claiming 9000 x 9000 pixels is refused";
    EXPECT_EQ(reader->clip->name, "p03");
    TapOn("Canvas/Reading/Next");
    // Comes after two bad pages in a row, which shows that an emptied image takes a picture again.
    ASSERT_TRUE(page->sprite) << "the next page keeps its picture";
    EXPECT_EQ(page->sprite->name, "p04");
    // The two faults are told apart in the log: a page without its picture is a warning that names
    // p02, while the refusal for size is an error that gives the dimensions claimed.
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Warning, "p02\" cannot be shown")) << log.All();
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Error, "p03.png' is refused: 9000 x 9000 pixels")) << log.All();
}

TEST_F(LearningScreen, ToneButtonsBounceWhereTheyRestAndTheMissingNoteHasAPlaceOfItsOwn) {
    // Beside the packaged table, one syllable whose clips went missing.
    namespace fs = std::filesystem;
    Okavel::Testing::TemporaryFolder copy("okavel-pinyin");
    for (const auto& entry : fs::directory_iterator(LearningContent()))
        if (entry.path().filename() != "Pinyin")
            fs::create_directory_symlink(entry.path(), copy.Path() / entry.path().filename());
    // Copied in full and not linked, because the removal that follows would reach through a link
    // and delete the packaged clips.
    fs::copy(LearningContent() / "Pinyin", copy.Path() / "Pinyin", fs::copy_options::recursive);
    // Takes away the clips of every syllable beginning with p. The cells themselves stay in the
    // table, so pa can still be tapped.
    fs::remove_all(copy.Path() / "Pinyin" / "p");
    Okavel::Resources::SetRoot(copy.Path());
    engine.SetContentRoot(copy.Path());

    Open("Pinyin");
    const char* buttons[] = {"ZeroBt", "OneBt", "TwoBt", "ThreeBt", "FourBt"};
    // Resting places are noted before the first tap, while nothing has moved yet; all later
    // positions are compared with these.
    std::vector<Okavel::Vector2> rest;
    for (const char* b : buttons)
        rest.push_back(On<Okavel::RectTransform>(std::string("Canvas/") + b)->anchoredPosition());
    // Ten quick taps along the row, some while the last bounce still runs.
    for (int tap = 0; tap < 10; ++tap) {
        // Gives 0, 3, 1, 4, 2 and then the same again, so each of the five buttons is tapped twice
        // and never twice running.
        const int b = (tap * 3) % 5;
        TapOn(std::string("Canvas/") + buttons[b]);
        auto* moving = On<Okavel::RectTransform>(std::string("Canvas/") + buttons[b]);
        // Looked at straight after the tap, when the bounce has begun: a button may move a little
        // about its own place, but must not start from somewhere else in the row.
        EXPECT_LT(std::abs(moving->anchoredPosition().y - rest[b].y), 30) << buttons[b] << " jumped away";
        // After every second tap only two frames pass, so the next one comes while a bounce is
        // still running; after the others it has a third of a second.
        engine.StepFrames(tap % 2 ? 2 : 20, 1.0 / 60);
    }
    // A full second lets the last bounces end. Only then must each button be back to within 0.01,
    // so that repeated taps do not add up to a drift.
    engine.StepFrames(60, 1.0 / 60);
    for (size_t b = 0; b < rest.size(); ++b) {
        auto* button = On<Okavel::RectTransform>(std::string("Canvas/") + buttons[b]);
        EXPECT_NEAR(button->anchoredPosition().x, rest[b].x, 0.01f) << buttons[b];
        EXPECT_NEAR(button->anchoredPosition().y, rest[b].y, 0.01f) << buttons[b];
    }

    TapOn("Canvas/Table/Cells/pa"); // its clips are gone
    ASSERT_TRUE(Shown("Canvas/Missing"));
    auto note = ScreenRectOf("Canvas/Missing"), syllable = ScreenRectOf("Canvas/Syllable");
    // Two boxes are clear of each other vertically when their centres are at least half the sum of
    // their heights apart: for heights 40 and 60, at least 50.
    EXPECT_GE(std::abs(note.y - syllable.y), (note.height + syllable.height) / 2)
        << "the note covers the syllable";
    auto table = ScreenRectOf("Canvas/Table");
    EXPECT_GE(std::abs(note.y - table.y), (note.height + table.height) / 2) << "the note covers the table";
    TapOn("Canvas/Table/Cells/ba");
    EXPECT_FALSE(Shown("Canvas/Missing")) << "a syllable with its clips takes the note away";
}

TEST_F(LearningScreen, ASongTitleTappedInTheStripTellsTheLogItWasSelectedAndThenLeft) {
    Open("Songs");
    // The texts alone, in the order they were logged, so that sequences can be compared without
    // level or time.
    auto messages = [&] {
        std::vector<std::string> out;
        for (auto& e : log.Entries())
            out.push_back(e.text);
        return out;
    };
    // Drops what opening the scene logged, so entry 0 is the first message caused by the tap.
    log.Clear();
    TapOn("Canvas/Strip"); // the middle of the title strip
    auto selected = messages();
    // Must stop the test if it fails, because entries 0 and 1 are read next.
    ASSERT_GE(selected.size(), 2u) << log.All();
    EXPECT_TRUE(selected[0].starts_with("Title") && selected[0].ends_with(" was selected")) << selected[0];
    EXPECT_EQ(selected[1], "44");
    log.Clear();
    TapOn("Canvas/Pause"); // the pause button takes the selection
    // Compares the whole list, so any further message from this tap would fail as well.
    EXPECT_EQ(messages(), std::vector<std::string>{"0"});
}

TEST_F(LearningScreen, NarrationKeepsToThePictureThroughEverySequenceOfStoryTaps) {
    Open("Stories");
    auto* video = On<Okavel::VideoPlayer>("Canvas/Video");
    auto* narration = On<Okavel::AudioSource>("Narration");
    ASSERT_TRUE(video && narration);
    // One tap and the frames to wait before the check. TapOn itself steps two frames, so 0 still
    // means that two have run since the press.
    struct Step {
        const char* what;
        const char* button;
        int framesAfter;
    };
    // Pause, another story, wait, play: the sequence that once split them by two seconds.
    const char *pause = "Canvas/PauseButton", *play = "Canvas/Play", *rabbit = "Canvas/Story1",
               *fish = "Canvas/Story2";
    // The order matters, since each step starts from the state the last one left: another story
    // chosen while paused, play pressed twice, the same story chosen twice, and pause with no wait
    // after a change.
    const Step steps[] = {{"pause", pause, 30},     {"小魚", fish, 120},    {"play", play, 60},
                          {"play again", play, 30}, {"小兔子", rabbit, 45}, {"play", play, 20},
                          {"pause", pause, 10},     {"play", play, 40},     {"小魚", fish, 0},
                          {"小魚 again", fish, 50}, {"pause", pause, 0},    {"play", play, 30}};
    for (const auto& step : steps) {
        TapOn(step.button);
        engine.StepFrames(step.framesAfter, 1.0 / 60);
        // Allows two frames of difference at 60 a second. Checking after each step, and not just
        // at the end, shows which tap parted the two.
        EXPECT_NEAR(narration->time(), video->time(), 1.0 / 30)
            << "after " << step.what << ": video " << video->time() << " s, narration " << narration->time()
            << " s";
        // Compares the two players with each other and not with a fixed state, so it holds for
        // paused steps and playing ones alike.
        EXPECT_EQ(narration->isPlaying(), video->isPlaying()) << "after " << step.what;
    }
    EXPECT_EQ(video->clip->name, "Story2");
    EXPECT_GT(OutputLevel(), 0.01f) << "the narration is heard";
}

TEST_F(LearningScreen, TheMenuOpensOnePanelAtATimeAndItsCardsOpenTheirScreens) {
    Open("Learning");
    // Looks the panel up anew on each call. Panels are opened and closed by scale, so a closed one
    // is still found and reads (0, 0, 0).
    auto scale = [&](const char* panel) { return engine.Find(panel)->transform()->localScale; };
    EXPECT_EQ(scale("Canvas/Read"), (Okavel::Vector3{0.95f, 0.95f, 0}));
    EXPECT_EQ(scale("Canvas/Watch"), (Okavel::Vector3{0, 0, 0}));
    Tap(-330, -90); // where a Watch card would be: the closed panel takes no taps
    EXPECT_EQ(engine.ActiveScene().name, "Learning");

    Tap(150, 205); // the Watch tab
    EXPECT_EQ(scale("Canvas/Read"), (Okavel::Vector3{0, 0, 0}));
    EXPECT_EQ(scale("Canvas/Watch"), (Okavel::Vector3{0.95f, 0.95f, 0}));
    // The open panel is drawn at 0.95 of its size, which brings its card nearer the centre: -330
    // becomes -313.5.
    Tap(-330 * 0.95f, -90); // the first card: songs
    EXPECT_EQ(engine.ActiveScene().name, "Songs");
    // A third of a second of the newly loaded scene, enough to fill the measured 0.1 s with its
    // own sound.
    engine.StepFrames(20, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f) << "the song list starts singing";
}

} // namespace
} // namespace LearningTesting
