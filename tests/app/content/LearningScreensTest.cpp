// The learning screens as a child uses them: each scene file loaded as the app
// loads it, taps through the platform's input layer on a 1280 x 720 screen,
// and what is shown and heard afterwards.
#include "LearningFixture.h"

#include "tests/support/OversizedPictures.h"
#include "tests/support/TemporaryFolder.h"

#include "app/content/MusicPlay.h"

#include "platform/desktop/DesktopRunner.h"
#include "platform/ui/Animation.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

#include <fstream>

namespace LearningTesting {
namespace {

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

TEST_F(LearningScreen, TheBookTurnsItsPagesAndReadsEachAloud) {
    Open("Book");
    auto* page = On<Okavel::SpriteRenderer>("Page");
    auto* reader = On<Okavel::AudioSource>("Reader");
    ASSERT_TRUE(page && page->sprite && reader && reader->clip);
    EXPECT_EQ(page->sprite->name, "p01");
    EXPECT_EQ(reader->clip->name, "p01");
    engine.StepFrames(20, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f) << "the first page is read";

    Tap(520, 0); // next
    EXPECT_EQ(page->sprite->name, "p02");
    EXPECT_EQ(reader->clip->name, "p02");
    Tap(520, 0);
    Tap(520, 0);
    Tap(520, 0); // the last page stays
    EXPECT_EQ(page->sprite->name, "p04");
    Tap(-520, 0); // previous
    EXPECT_EQ(page->sprite->name, "p03");
    engine.StepFrames(20, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f);
    EXPECT_EQ(On<Okavel::Animation>("Canvas/Previous")->played,
              std::vector<std::string>{"Animation_bookpic1"});
}

// A damaged picture, or one claiming more pixels than we decode, costs its own page its picture; every other page keeps its
// own, and each page is still read aloud.
TEST_F(LearningScreen, ADamagedBookPictureLeavesOnlyItsOwnPageWithoutAPicture) {
    namespace fs = std::filesystem;
    Okavel::Testing::TemporaryFolder copy("okavel-book");
    for (const auto& entry : fs::directory_iterator(LearningContent()))
        if (entry.path().filename() != "BookPictures")
            fs::create_directory_symlink(entry.path(), copy.Path() / entry.path().filename());
    const fs::path pictures = copy.Path() / "BookPictures" / "Unit1";
    fs::create_directories(pictures);
    for (const auto& entry : fs::directory_iterator(LearningContent() / "BookPictures" / "Unit1"))
        fs::copy_file(entry.path(), pictures / entry.path().filename());
    fs::remove(pictures / "p02.png");
    std::ofstream(pictures / "p02.png") << "\x89PNG\r\n\x1a\n not a picture after all";
    fs::remove(pictures / "p03.png");
    std::ofstream(pictures / "p03.png", std::ios::binary) << Okavel::Testing::PngClaiming(9000, 9000);
    Okavel::Resources::SetRoot(copy.Path());
    engine.SetContentRoot(copy.Path());

    Open("Book");
    auto* page = On<Okavel::SpriteRenderer>("Page");
    auto* reader = On<Okavel::AudioSource>("Reader");
    ASSERT_TRUE(page && page->sprite && reader);
    EXPECT_EQ(page->sprite->name, "p01");
    Tap(520, 0);
    EXPECT_EQ(page->sprite, nullptr) << "page 2 shows no picture rather than another page's";
    EXPECT_EQ(reader->clip->name, "p02");
    engine.StepFrames(20, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f) << "page 2 is still read";
    Tap(520, 0);
    EXPECT_EQ(page->sprite, nullptr) << "a picture claiming 9000 x 9000 pixels is refused";
    EXPECT_EQ(reader->clip->name, "p03");
    Tap(520, 0);
    ASSERT_TRUE(page->sprite) << "the last page keeps its picture";
    EXPECT_EQ(page->sprite->name, "p04");
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Warning, "p02\" cannot be shown")) << log.All();
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Error, "p03.png' is refused: 9000 x 9000 pixels")) << log.All();
}

TEST_F(LearningScreen, ThePinyinPanelShowsTheTonesOfTheChosenSyllableAndPlaysThem) {
    Open("Pinyin");
    auto visibleTones = [&] {
        std::string shown;
        for (const char* b : {"ZeroBt", "OneBt", "TwoBt", "ThreeBt", "FourBt"})
            if (engine.Find(std::string("Canvas/") + b)) shown += b[0];
        return shown;
    };
    EXPECT_EQ(visibleTones(), "ZOTTF") << "ma has all five";
    EXPECT_TRUE(Shown("Canvas/Shown/ma"));

    Tap(-500, 170 - 2 * 95); // hao
    EXPECT_EQ(visibleTones(), "OT") << "hao: the first and third tones only";
    EXPECT_TRUE(Shown("Canvas/Shown/hao"));
    EXPECT_FALSE(Shown("Canvas/Shown/ma"));
    Tap(-120 + 3 * 120, -150); // the third tone
    auto* tones = On<Okavel::AudioSource>("Tones");
    ASSERT_TRUE(tones->clip);
    EXPECT_EQ(tones->clip->name, "63");
    engine.StepFrames(12, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f) << "hǎo is heard";

    Tap(-500, 170 - 4 * 95); // zhong: not recorded
    EXPECT_EQ(visibleTones(), "");
    EXPECT_TRUE(Shown("Canvas/Missing"));
    Tap(-500, 170 - 3 * 95); // ni
    EXPECT_EQ(visibleTones(), "TT");
    EXPECT_FALSE(Shown("Canvas/Missing"));
}

TEST_F(LearningScreen, ToneButtonsBounceWhereTheyRestAndTheMissingNoteHasAPlaceOfItsOwn) {
    Open("Pinyin");
    const char* buttons[] = {"ZeroBt", "OneBt", "TwoBt", "ThreeBt", "FourBt"};
    std::vector<Okavel::Vector2> rest;
    for (const char* b : buttons)
        rest.push_back(On<Okavel::RectTransform>(std::string("Canvas/") + b)->anchoredPosition());
    // Ten quick taps along the row, some while the last bounce still runs.
    for (int tap = 0; tap < 10; ++tap) {
        const int b = (tap * 3) % 5;
        Tap(rest[b].x, rest[b].y + 5);
        auto* moving = On<Okavel::RectTransform>(std::string("Canvas/") + buttons[b]);
        EXPECT_LT(std::abs(moving->anchoredPosition().y - rest[b].y), 30) << buttons[b] << " jumped away";
        engine.StepFrames(tap % 2 ? 2 : 20, 1.0 / 60);
    }
    engine.StepFrames(60, 1.0 / 60);
    for (size_t b = 0; b < rest.size(); ++b) {
        auto* button = On<Okavel::RectTransform>(std::string("Canvas/") + buttons[b]);
        EXPECT_NEAR(button->anchoredPosition().x, rest[b].x, 0.01f) << buttons[b];
        EXPECT_NEAR(button->anchoredPosition().y, rest[b].y, 0.01f) << buttons[b];
    }
    if (const char* shot = std::getenv("OKAVEL_PINYIN_SCREENSHOT")) Okavel::RenderToPng(1280, 720, shot);

    Tap(-500, 170 - 4 * 95); // zhong: not recorded
    ASSERT_TRUE(Shown("Canvas/Missing"));
    auto corners = [&](const std::string& path) {
        return On<Okavel::RectTransform>(path)->GetWorldCorners();
    };
    const auto note = corners("Canvas/Missing"), board = corners("Canvas/Shown/zhong");
    const bool overlap =
        note[0].x < board[2].x && board[0].x < note[2].x && note[0].y < board[2].y && board[0].y < note[2].y;
    EXPECT_FALSE(overlap) << "the note covers the syllable";
    if (const char* shot = std::getenv("OKAVEL_PINYIN_MISSING_SCREENSHOT"))
        Okavel::RenderToPng(1280, 720, shot);
}

TEST_F(LearningScreen, TheSongListPlaysPausesAndMovesAlongItsTitles) {
    Open("Songs");
    auto* music = On<MusicPlay>("Music");
    ASSERT_TRUE(music);
    EXPECT_EQ(On<Okavel::Text>("Canvas/NowPlaying")->text, "小星星");
    engine.StepFrames(20, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f);

    Tap(0, -250); // pause
    EXPECT_FALSE(music->stop);
    EXPECT_EQ(On<Okavel::Image>("Canvas/Pause")->sprite->name, "play");
    engine.StepFrames(20, 1.0 / 60);
    EXPECT_EQ(OutputLevel(), 0.0f) << "paused";
    Tap(0, -250);
    EXPECT_TRUE(music->stop);

    Tap(170, -250); // next
    EXPECT_EQ(On<Okavel::Text>("Canvas/NowPlaying")->text, "兩隻老虎");
    EXPECT_FLOAT_EQ(music->horizontal, 0.0f);
    Tap(170, -250);
    Tap(170, -250);
    EXPECT_EQ(music->index, 2);
    Tap(-170, -250);
    EXPECT_EQ(On<Okavel::Text>("Canvas/NowPlaying")->text, "兩隻老虎");
}

TEST_F(LearningScreen, ASongTitleTappedInTheStripTellsTheLogItWasSelectedAndThenLeft) {
    Open("Songs");
    auto messages = [&] {
        std::vector<std::string> out;
        for (auto& e : log.Entries())
            out.push_back(e.text);
        return out;
    };
    log.Clear();
    Tap(0, 170); // the middle of the title strip
    auto selected = messages();
    ASSERT_EQ(selected.size(), 2u) << log.All();
    EXPECT_TRUE(selected[0].starts_with("Title") && selected[0].ends_with(" was selected")) << selected[0];
    EXPECT_EQ(selected[1], "44");
    log.Clear();
    Tap(0, -250); // the pause button takes the selection
    EXPECT_EQ(messages(), std::vector<std::string>{"0"});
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

    Tap(470, 10); // pause
    EXPECT_TRUE(video->isPaused());
    EXPECT_FALSE(narration->isPlaying());
    Tap(470, 120); // play
    EXPECT_TRUE(video->isPlaying());

    // Let go of the slider three quarters along: nine whole seconds.
    Tap(-380 + 760 * 0.75f, -250);
    EXPECT_NEAR(video->time(), 9.0, 1.0 / 30);
    EXPECT_NEAR(narration->time(), 9.0f, 0.05f);

    Tap(-520, 20); // the second story
    EXPECT_EQ(video->clip->name, "Story2");
    Tap(470, -100); // restart: back to the start, shown paused
    EXPECT_TRUE(log.Contains("Restart"));
    EXPECT_TRUE(video->isPaused());
    EXPECT_LT(video->time(), 0.05);
}

TEST_F(LearningScreen, NarrationKeepsToThePictureThroughEverySequenceOfStoryTaps) {
    Open("Stories");
    auto* video = On<Okavel::VideoPlayer>("Canvas/Video");
    auto* narration = On<Okavel::AudioSource>("Narration");
    ASSERT_TRUE(video && narration);
    const Okavel::Vector2 pause{470, 10}, play{470, 120}, rabbit{-520, 120}, fish{-520, 20};
    struct Step {
        const char* what;
        Okavel::Vector2 at;
        int framesAfter;
    };
    // Pause, another story, wait, play: the sequence that once split them by two seconds.
    const Step steps[] = {{"pause", pause, 30},     {"小魚", fish, 120},    {"play", play, 60},
                          {"play again", play, 30}, {"小兔子", rabbit, 45}, {"play", play, 20},
                          {"pause", pause, 10},     {"play", play, 40},     {"小魚", fish, 0},
                          {"小魚 again", fish, 50}, {"pause", pause, 0},    {"play", play, 30}};
    for (const auto& step : steps) {
        Tap(step.at.x, step.at.y);
        engine.StepFrames(step.framesAfter, 1.0 / 60);
        EXPECT_NEAR(narration->time(), video->time(), 1.0 / 30)
            << "after " << step.what << ": video " << video->time() << " s, narration " << narration->time()
            << " s";
        EXPECT_EQ(narration->isPlaying(), video->isPlaying()) << "after " << step.what;
    }
    EXPECT_EQ(video->clip->name, "Story2");
    EXPECT_GT(OutputLevel(), 0.01f) << "the narration is heard";
}

TEST_F(LearningScreen, ThePictureShowOpensTheTopicTappedOnTopOfTheLast) {
    Open("PictureShow");
    ASSERT_TRUE(engine.Find("Lion(Clone)"));
    EXPECT_EQ(On<Okavel::Text>("Lion(Clone)/Name")->text, "獅子");
    Tap(-540, 180 - 1 * 130); // panda
    ASSERT_TRUE(engine.Find("Panda(Clone)"));
    EXPECT_EQ(On<Okavel::Text>("Panda(Clone)/Name")->text, "熊貓");
    EXPECT_TRUE(engine.Find("Lion(Clone)")) << "earlier shows stay until the scene removes them";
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
