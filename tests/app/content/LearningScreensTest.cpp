// The learning screens as a child uses them: each scene file loaded as the app
// loads it, taps through the platform's input layer on a 1280 x 720 screen,
// and what is shown and heard afterwards.
#include "LearningFixture.h"

#include "app/content/AudioResources.h"
#include "app/content/BookShelf.h"
#include "app/content/MusicPlay.h"
#include "app/content/PinyinTable.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace LearningTesting {
namespace {

struct ScreenBox {
    float x = 0, y = 0, width = 0, height = 0; // centre and size, in screen pixels
};

class LearningScreen : public LearningFixture {
protected:
    LearningScreen() { Okavel::Screen::SetSize(1280, 720); }

    void Open(const std::string& scene) {
        ASSERT_TRUE(engine.LoadSceneNow(scene)) << log.All();
        engine.StepFrames(2, 1.0 / 60);
    }
    // A tap at a point of the 1280 x 720 design, measured from the centre (y up).
    void Tap(float x, float y) {
        Okavel::Vector2 at{640 + x, 360 + y};
        Okavel::Input::PressPointer(at);
        engine.Step(1.0 / 60);
        Okavel::Input::ReleasePointer(at);
        engine.Step(1.0 / 60);
    }
    void TapAt(Okavel::Vector2 screen) {
        Okavel::Input::PressPointer(screen);
        engine.Step(1.0 / 60);
        Okavel::Input::ReleasePointer(screen);
        engine.Step(1.0 / 60);
    }
    // A finger pressed at `from` and moved to `to` over a few frames.
    void Drag(Okavel::Vector2 from, Okavel::Vector2 to) {
        Okavel::Input::PressPointer(from);
        engine.Step(1.0 / 60);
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
        if (!rect || !canvas) return {};
        auto corners = rect->GetWorldCorners();
        auto low = canvas->WorldToScreen(corners[0]), high = canvas->WorldToScreen(corners[2]);
        return {(low.x + high.x) / 2, (low.y + high.y) / 2, high.x - low.x, high.y - low.y};
    }
    Okavel::Vector2 ScreenPointOf(const std::string& path) {
        auto r = ScreenRectOf(path);
        return {r.x, r.y};
    }
    void TapOn(const std::string& path) { TapAt(ScreenPointOf(path)); }
    // Screen pixels per canvas unit.
    float Scale() { return ScreenRectOf("Canvas").width / 1280.0f; }
    template <class T> T* On(const std::string& path) {
        auto* object = engine.Find(path);
        EXPECT_TRUE(object) << path;
        return object ? object->GetComponent<T>() : nullptr;
    }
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
    engine.StepFrames(10, 1.0 / 60);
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
    for (int i = 0; i < 10; ++i)
        TapOn("Canvas/Reading/Next");
    EXPECT_EQ(library->page, 8) << "the last page stays";
    TapOn("Canvas/Reading/Previous");
    EXPECT_EQ(library->page, 7);
    EXPECT_EQ(On<Okavel::Animation>("Canvas/Reading/Previous")->played.back(), "Animation_bookpic1");
    engine.StepFrames(60, 1.0 / 60);
    TapOn("Canvas/Reading/Listen");
    engine.StepFrames(20, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f) << "read again";

    TapOn("Canvas/Reading/ShelfButton");
    EXPECT_TRUE(engine.Find("Canvas/Shelf"));
    EXPECT_EQ(library->book, -1);
    engine.StepFrames(10, 1.0 / 60);
    EXPECT_EQ(OutputLevel(), 0.0f) << "back on the shelf the reading stops";
}

TEST_F(LearningScreen, ThePinyinTableScrollsByDragAndItsSyllablesPlayTheirTones) {
    Open("Pinyin");
    auto* chart = On<PinyinTable>("Chart");
    ASSERT_TRUE(chart);
    auto visibleTones = [&] {
        std::string shown;
        for (const char* b : {"ZeroBt", "OneBt", "TwoBt", "ThreeBt", "FourBt"})
            if (engine.Find(std::string("Canvas/") + b)) shown += b[0];
        return shown;
    };
    EXPECT_EQ(On<Okavel::Text>("Canvas/Syllable")->text, "mā");
    EXPECT_EQ(visibleTones(), "ZOTTF") << "ma has the neutral tone too";

    TapOn("Canvas/Table/Cells/bo");
    EXPECT_EQ(chart->spelling, "bo");
    EXPECT_EQ(visibleTones(), "OTTF");
    TapOn("Canvas/ThreeBt");
    EXPECT_EQ(On<Okavel::Text>("Canvas/Syllable")->text, "bǒ");
    auto* tones = On<Okavel::AudioSource>("Tones");
    ASSERT_TRUE(tones->clip);
    EXPECT_EQ(tones->clip->name, "63");
    EXPECT_EQ(On<AudioResources>("Tones")->PinyinFolderLocation, "Pinyin/b/o/63");
    engine.StepFrames(12, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f) << "bǒ is heard";

    // Where b would meet -i there is no syllable, and nothing to tap.
    auto bo = ScreenPointOf("Canvas/Table/Cells/bo");
    TapAt({bo.x + 2 * chart->cellSize * Scale(), bo.y});
    EXPECT_EQ(chart->spelling, "bo");

    // A drag that starts on a cell moves the table and plays nothing.
    auto* scroll = On<Okavel::ScrollRect>("Canvas/Table");
    float before = scroll->horizontalNormalizedPosition();
    Drag(bo, {bo.x - 300, bo.y});
    EXPECT_GT(scroll->horizontalNormalizedPosition(), before) << "dragged left: the finals further right come in";
    EXPECT_EQ(chart->spelling, "bo") << "a drag is not a tap";
    // Further down and right, zhong comes into view as the finger drags the table up and left.
    auto table = ScreenRectOf("Canvas/Table");
    auto inView = [&] {
        auto at = ScreenPointOf("Canvas/Table/Cells/zhong");
        return std::abs(at.x - table.x) < table.width / 2 - 60 && std::abs(at.y - table.y) < table.height / 2 - 60;
    };
    for (int i = 0; i < 12 && !inView(); ++i) {
        auto at = ScreenPointOf("Canvas/Table/Cells/zhong");
        Okavel::Vector2 step{at.x > table.x ? -250.0f : 0.0f, at.y < table.y ? 150.0f : 0.0f};
        Drag({table.x, table.y - 60}, Okavel::Vector2{table.x, table.y - 60} + step);
    }
    ASSERT_TRUE(inView());
    TapOn("Canvas/Table/Cells/zhong");
    EXPECT_EQ(chart->spelling, "zhong");
    TapOn("Canvas/FourBt");
    EXPECT_EQ(On<Okavel::Text>("Canvas/Syllable")->text, "zhòng");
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
    engine.StepFrames(200, 1.0 / 60);
    EXPECT_EQ(On<Okavel::Text>("Canvas/Line")->text, "一閃一閃亮晶晶");
    EXPECT_EQ(On<Okavel::Text>("Canvas/LinePinyin")->text, "yī shǎn yī shǎn liàng jīng jīng");
    EXPECT_EQ(On<Okavel::Text>("Canvas/NextLine")->text, "滿天都是小星星");
    EXPECT_GT(OutputLevel(), 0.01f);

    TapOn("Canvas/Pause");
    EXPECT_FALSE(music->stop);
    EXPECT_EQ(On<Okavel::Image>("Canvas/Pause")->sprite->name, "play");
    engine.StepFrames(20, 1.0 / 60);
    EXPECT_EQ(OutputLevel(), 0.0f) << "paused";
    TapOn("Canvas/Pause");
    EXPECT_TRUE(music->stop);

    TapOn("Canvas/Next");
    EXPECT_EQ(On<Okavel::Text>("Canvas/NowPlaying")->text, "兩隻老虎");
    EXPECT_FLOAT_EQ(music->horizontal, 0.0f);
    engine.StepFrames(2, 1.0 / 60);
    EXPECT_EQ(On<Okavel::Text>("Canvas/NextLine")->text, "兩隻老虎 兩隻老虎") << "the new song's words";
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
    TapAt({bar.x - bar.width / 2 + bar.width * 0.75f, bar.y});
    double target = std::floor(0.75 * video->length());
    EXPECT_NEAR(video->time(), target, 1.0 / 20);
    EXPECT_NEAR(narration->time(), target, 0.05f);

    TapOn("Canvas/Story3");
    EXPECT_EQ(video->clip->name, "Story3");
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
    EXPECT_EQ(OutputLevel(), 0.0f) << "a show opens quietly";

    TapOn("Animals(Clone)/Cards/panda");
    EXPECT_EQ(On<Okavel::Text>("Animals(Clone)/Detail/Word")->text, "熊貓");
    EXPECT_EQ(On<Okavel::Text>("Animals(Clone)/Detail/Pinyin")->text, "xióng māo");
    EXPECT_EQ(On<Okavel::Image>("Animals(Clone)/Detail/Picture")->sprite->name, "panda");
    engine.StepFrames(12, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f) << "熊貓 is said";

    TapOn("Canvas/Transport");
    ASSERT_TRUE(engine.Find("Transport(Clone)"));
    engine.StepFrames(2, 1.0 / 60); // the new show starts on the next frame
    EXPECT_EQ(On<Okavel::Text>("Transport(Clone)/Title")->text, "交通工具");
    TapOn("Transport(Clone)/Cards/bicycle");
    EXPECT_EQ(On<Okavel::Text>("Transport(Clone)/Detail/Word")->text, "腳踏車");
    EXPECT_EQ(On<Okavel::Text>("Transport(Clone)/Detail/Pinyin")->text, "jiǎo tà chē");
    EXPECT_TRUE(engine.Find("Animals(Clone)")) << "earlier shows stay until the scene removes them";
}

TEST_F(LearningScreen, TheMenuOpensOnePanelAtATimeAndItsCardsOpenTheirScreens) {
    Open("Learning");
    auto scale = [&](const char* panel) { return engine.Find(panel)->transform()->localScale; };
    EXPECT_EQ(scale("Canvas/Read"), (Okavel::Vector3{0.95f, 0.95f, 0}));
    EXPECT_EQ(scale("Canvas/Watch"), (Okavel::Vector3{0, 0, 0}));
    Tap(-330, -90); // where a Watch card would be: the closed panel takes no taps
    EXPECT_EQ(engine.ActiveScene().name, "Learning");

    Tap(150, 205); // the Watch tab
    EXPECT_EQ(scale("Canvas/Read"), (Okavel::Vector3{0, 0, 0}));
    EXPECT_EQ(scale("Canvas/Watch"), (Okavel::Vector3{0.95f, 0.95f, 0}));
    Tap(-330 * 0.95f, -90); // the first card: songs
    EXPECT_EQ(engine.ActiveScene().name, "Songs");
    engine.StepFrames(20, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f) << "the song list starts singing";
}

} // namespace
} // namespace LearningTesting
