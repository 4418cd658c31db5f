// The learning screens on the shapes children's tablets and phones have: a
// wide tablet, a 4:3 one and a phone held upright. Every piece a child reads
// or taps is on the screen and clear of the others; each screen is drawn to
// <build>/learning-screens/<screen>-<W>x<H>.png to be looked at.
#include "LearningFixture.h"

#include "app/content/AnimalsShowXml.h"
#include "app/content/BookShelf.h"
#include "app/content/PictureCards.h"

#include "platform/desktop/DesktopRunner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <fmt/format.h>

#include <optional>

namespace LearningTesting {
namespace {

// Turns objects' rectangles into boxes in screen pixels and checks, at each of three screen sizes,
// that they lie on the screen and apart. A test opens a scene and hands a list of paths to
// ExpectOnScreenApart, which measures each with BoxOf; TapOn presses the middle of the same box.
// Only pieces in one list are compared with each other, so some screens are checked with two
// lists. The screen size is shared state, set by the constructor before a scene is loaded. Picture
// draws the state the test has reached, so its place in the test matters.
struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const {
        // Boxes overlap only when they share more than one pixel both ways. Spans 0 to 100 and
        // 99.5 to 200 share half a pixel and count as apart; with 98 in place of 99.5 they
        // overlap.
        return left < o.right - 1 && o.left < right - 1 && bottom < o.top - 1 && o.bottom < top - 1;
    }
};

struct Shape {
    int width, height;
};

class ScreenShapes : public LearningFixture, public ::testing::WithParamInterface<Shape> {
protected:
    ScreenShapes() { Okavel::Screen::SetSize(GetParam().width, GetParam().height); }

    // Screens that change as they play ask for more frames than the default three, so that they
    // are measured in mid-play.
    void Open(const std::string& scene, int frames = 3) {
        ASSERT_TRUE(engine.LoadSceneNow(scene)) << log.All();
        engine.StepFrames(frames, 1.0 / 60);
    }
    // Gives nothing when the object is absent, has no rectangle or is under no canvas; callers
    // must check before they read the box.
    std::optional<Box> BoxOf(const std::string& path) {
        auto* object = engine.Find(path);
        auto* rect = object ? dynamic_cast<Okavel::RectTransform*>(object->transform()) : nullptr;
        auto* canvas = object ? object->GetComponentInParent<Okavel::Canvas>() : nullptr;
        if (!rect || !canvas) return std::nullopt;
        auto corners = rect->GetWorldCorners();
        // Corner 0 is the lower left and corner 2 the upper right, which is enough for an upright
        // box.
        auto low = canvas->WorldToScreen(corners[0]), high = canvas->WorldToScreen(corners[2]);
        return Box{low.x, low.y, high.x, high.y};
    }
    // Every piece is whole on the screen, and no two of them overlap.
    void ExpectOnScreenApart(const std::vector<std::string>& pieces) {
        // Each piece is compared with those already measured, so every pair is tested once and
        // none with itself. A missing piece ends the check at once; a misplaced one is reported
        // and the rest still run.
        std::vector<std::pair<std::string, Box>> boxes;
        for (const auto& path : pieces) {
            auto box = BoxOf(path);
            ASSERT_TRUE(box) << path << " is not shown";
            // One pixel of slack on every edge absorbs rounding from canvas units to pixels.
            EXPECT_GE(box->left, -1) << path;
            EXPECT_GE(box->bottom, -1) << path;
            EXPECT_LE(box->right, static_cast<float>(GetParam().width) + 1) << path;
            EXPECT_LE(box->top, static_cast<float>(GetParam().height) + 1) << path;
            for (const auto& [other, otherBox] : boxes)
                EXPECT_FALSE(box->Overlaps(otherBox)) << path << " covers " << other;
            boxes.emplace_back(path, *box);
        }
    }
    void TapOn(const std::string& path) {
        auto box = BoxOf(path);
        ASSERT_TRUE(box) << path;
        Okavel::Vector2 at{(box->left + box->right) / 2, (box->bottom + box->top) / 2};
        // Press and release get a frame each, so the engine sees the pointer down before it comes
        // up.
        Okavel::Input::PressPointer(at);
        engine.Step(1.0 / 60);
        Okavel::Input::ReleasePointer(at);
        engine.Step(1.0 / 60);
    }
    void Picture(const std::string& name) {
        auto folder = std::filesystem::path(OKAVEL_BINARY_DIR) / "learning-screens";
        std::filesystem::create_directories(folder);
        // The size is part of the name, so the runs for the three shapes do not overwrite one
        // another's picture.
        auto file = folder / fmt::format("{}-{}x{}.png", name, GetParam().width, GetParam().height);
        EXPECT_TRUE(Okavel::RenderToPng(GetParam().width, GetParam().height, file)) << log.All();
    }
};

TEST_P(ScreenShapes, ThePinyinTableAndItsTonesFit) {
    Open("Pinyin");
    // All five tone buttons can be asked for because the syllable shown on opening has the neutral
    // tone too; for one without it, ZeroBt would be reported as not shown.
    ExpectOnScreenApart({"Canvas/Syllable", "Canvas/ZeroBt", "Canvas/OneBt", "Canvas/TwoBt", "Canvas/ThreeBt",
                         "Canvas/FourBt", "Canvas/Table", "Canvas/Hint"});
    Picture("pinyin-table");
}

TEST_P(ScreenShapes, TheShelfAndABookPageFit) {
    Open("Book");
    auto* library = engine.Find("Library")->GetComponent<BookShelf>();
    std::vector<std::string> covers{"Canvas/Shelf/Heading"};
    // Covers are numbered from 1, so the loop includes BookCount itself.
    for (int i = 1; i <= library->BookCount(); ++i)
        covers.push_back("Canvas/Shelf/Covers/Unit" + std::to_string(i));
    ExpectOnScreenApart(covers);
    Picture("book-shelf");
    TapOn("Canvas/Shelf/Covers/Unit3");
    engine.StepFrames(2, 1.0 / 60);
    ExpectOnScreenApart({"Canvas/Reading/Picture", "Canvas/Reading/Sentence", "Canvas/Reading/Pinyin",
                         "Canvas/Reading/Previous", "Canvas/Reading/Next", "Canvas/Reading/Listen",
                         "Canvas/Reading/ShelfButton"});
    // Title and page number are compared with the shelf button alone, not with the pieces of the
    // list above.
    ExpectOnScreenApart({"Canvas/Reading/Title", "Canvas/Reading/PageNumber", "Canvas/Reading/ShelfButton"});
    Picture("book-page");
}

TEST_P(ScreenShapes, TheSongWithItsWordsFits) {
    // 220 frames are about 3.7 s of the song.
    Open("Songs", 220); // into the first sung line
    ExpectOnScreenApart({"Canvas/Strip", "Canvas/NowPlaying", "Canvas/Line", "Canvas/LinePinyin",
                         "Canvas/NextLine", "Canvas/Progress", "Canvas/Previous", "Canvas/Pause",
                         "Canvas/Next"});
    // The two spots are held clear of the sung line and the two buttons only; the strip, the
    // pinyin and the other pieces are not compared with them.
    ExpectOnScreenApart(
        {"Canvas/SingerSpot", "Canvas/DancerSpot", "Canvas/Line", "Canvas/Previous", "Canvas/Next"});
    Picture("song-lyrics");
}

TEST_P(ScreenShapes, TheStoryScreenFits) {
    Open("Stories", 120);
    ExpectOnScreenApart({"Canvas/Story1", "Canvas/Story2", "Canvas/Story3", "Canvas/Story4", "Canvas/Frame",
                         "Canvas/Progress", "Canvas/Play", "Canvas/PauseButton", "Canvas/Restart"});
}

TEST_P(ScreenShapes, EveryPictureShowFitsItsCards) {
    Open("PictureShow");
    for (const char* topic : {"Animals", "Food", "Transport", "Colours"}) {
        SCOPED_TRACE(topic);
        engine.Find("Shows")->GetComponent<AnimalsShowXml>()->Implement(topic);
        engine.StepFrames(2, 1.0 / 60);
        auto root = std::string(topic) + "(Clone)";
        auto* cards = engine.Find(root)->GetComponent<PictureCards>();
        // The topic buttons belong to the canvas and the cards to the show, so one list proves
        // that a show does not cover the buttons that switch it.
        std::vector<std::string> pieces{"Canvas/Animals", "Canvas/Food", "Canvas/Transport", "Canvas/Colours",
                                        root + "/Detail"};
        for (int i = 0; i < cards->CardCount(); ++i)
            pieces.push_back(root + "/Cards/" + cards->NameOf(i));
        ExpectOnScreenApart(pieces);
        if (std::string(topic) == "Food") {
            TapOn(root + "/Cards/watermelon");
            Picture("picture-show-card");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tablets, ScreenShapes,
                         ::testing::Values(Shape{1280, 800}, Shape{1024, 768}, Shape{800, 1280}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, and must
                             // differ; "1280x800" satisfies both.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace LearningTesting
