// What the renderer shows, checked in the drawn frame's pixels: scenes as an
// author writes them, rendered off screen the way `okavel --screenshot` does;
// the frames are taken from the frame listeners, as a recorder takes them.
#include "Picture.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/desktop/FontLibrary.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FrameListeners.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SortingLayers.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace Okavel;
using namespace Okavel::Testing;

namespace {
namespace fs = std::filesystem;

fs::path SourceDir() {
    const char* s = std::getenv("OKAVEL_SOURCE_DIR");
    return s ? fs::path(s) : fs::path(".");
}

constexpr Rgb night{0x10, 0x18, 0x30}, cream{0xF3, 0xEB, 0xDD}, green{0x3C, 0xB0, 0x5C},
    gold{0xFF, 0xD7, 0x00}, blue{0x3C, 0x8D, 0xDE}, red{0xD9, 0x53, 0x4F};

struct Drawn : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("okavel-drawn-" + std::to_string(::getpid()));
    Engine engine;
    MemoryLogSink log;
    Drawn() {
        for (const char* f : {"scenes", "sprites", "materials"})
            fs::create_directories(root / f);
        for (const char* f : {"Rounded.png", "Rounded.sprite.json", "Star.png"})
            fs::copy_file(SourceDir() / "content" / "samples" / "sprites" / f, root / "sprites" / f);
        Resources::SetRoot(root);
        engine.SetContentRoot(root);
        TTF_Init();
    }
    ~Drawn() override {
        TTF_Quit();
        SortingLayers::Reset();
        FrameListeners::Reset();
        Resources::SetRoot("content");
        fs::remove_all(root);
    }
    void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }
    // Loads, runs a few frames and draws: the picture a listener was handed.
    Picture Show(const std::string& scene, int w = 800, int h = 600, int frames = 3) {
        Screen::SetSize(w, h);
        EXPECT_TRUE(engine.LoadSceneNow(scene)) << log.All();
        engine.StepFrames(frames, 1.0 / 60);
        Picture picture;
        int id = FrameListeners::Add([&](const FramePixels& f) { picture = Picture(f); });
        EXPECT_TRUE(RenderToPng(w, h, root / (scene + ".png")));
        FrameListeners::Remove(id);
        EXPECT_TRUE(picture.ok());
        return picture;
    }
};

// Ink of a label: pixels unlike the background in a box, and their extent.
struct Ink {
    int count = 0, x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    int width() const { return count ? x1 - x0 + 1 : 0; }
    int height() const { return count ? y1 - y0 + 1 : 0; }
};
Ink InkOf(const Picture& p, Rgb background, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!Picture::Near(p.At(x, y), background, 60)) {
                ++ink.count;
                ink.x0 = std::min(ink.x0, x);
                ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y);
                ink.y1 = std::max(ink.y1, y);
            }
    return ink;
}
} // namespace

TEST_F(Drawn, LabelsScaleTurnAndHideWithTheirPanels) {
    // Four panels of one label each; their middles at x 100, 300, 500, 700 on screen.
    auto panel = [](const char* name, float x, const char* transform) {
        return std::string(R"({ "name": ")") + name +
               R"(", "transform": { "type": "RectTransform", "sizeDelta": [160, 60], "anchoredPosition": [)" +
               std::to_string(x) + R"(, 0])" + transform + R"( },
              "children": [ { "name": "Label", "transform": { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                              "components": [ { "type": "Text", "text": "星星", "fontSize": 30, "color": "#202020", "alignment": "MiddleCenter" } ] } ] })";
    };
    Write("scenes/Labels.json", R"({ "objects": [
      { "name": "Canvas", "transform": { "type": "RectTransform" }, "components": [ { "type": "Canvas" } ],
        "children": [
          { "name": "Back", "transform": { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            "components": [ { "type": "Image", "color": "#F3EBDD" } ] },
          )" + panel("Normal", -300, "") +
                                    "," + panel("Hidden", -100, R"(, "localScale": [0, 0, 1])") + "," +
                                    panel("Grown", 100, R"(, "localScale": [2, 2, 1])") + "," +
                                    panel("Turned", 300, R"(, "localEulerAngles": [0, 0, 90])") +
                                    R"( ] } ] })");
    Picture p = Show("Labels");
    Ink normal = InkOf(p, cream, 0, 200, 200, 400), hidden = InkOf(p, cream, 200, 200, 400, 400),
        grown = InkOf(p, cream, 400, 200, 600, 400), turned = InkOf(p, cream, 600, 150, 800, 450);
    ASSERT_GT(normal.count, 200);
    EXPECT_GT(normal.width(), normal.height()); // two characters side by side
    EXPECT_EQ(hidden.count, 0);                 // a panel scaled to nothing hides its label
    EXPECT_NEAR(grown.width(), 2 * normal.width(), 6);
    EXPECT_NEAR(grown.height(), 2 * normal.height(), 6);
    EXPECT_NEAR(turned.height(), normal.width(), 4); // turned a quarter: the two stand on each other
    EXPECT_NEAR(turned.width(), normal.height(), 4);
}

TEST_F(Drawn, ACountingLabelShrinksToItsBoxWhereAPlainOneWrapsOutOfIt) {
    // The recorder's button while it records: 200 x 68 units of label, one line's height.
    auto label = [](const char* name, float y, bool fit) {
        return std::string(R"({ "name": ")") + name +
               R"(", "transform": { "type": "RectTransform", "sizeDelta": [200, 68], "anchoredPosition": [0, )" +
               std::to_string(y) + R"(] },
              "components": [ { "type": "Text", "text": "停止 12 / 30 秒", "fontSize": 46, "color": "#202020",
                                "alignment": "MiddleCenter", "resizeTextForBestFit": )" +
               (fit ? "true" : "false") + R"(, "resizeTextMinSize": 24 } ] })";
    };
    Write("scenes/Counter.json", R"({ "objects": [
      { "name": "Canvas", "transform": { "type": "RectTransform" }, "components": [ { "type": "Canvas" } ],
        "children": [
          { "name": "Back", "transform": { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            "components": [ { "type": "Image", "color": "#F3EBDD" } ] },
          )" + label("Plain", 150, false) +
                                     "," + label("Fitted", -150, true) + R"( ] } ] })");
    Picture p = Show("Counter");
    // Rows from the top: the plain label's box is 116..184, the fitted one's 416..484.
    Ink plain = InkOf(p, cream, 0, 0, 800, 300), fitted = InkOf(p, cream, 0, 300, 800, 600);
    ASSERT_GT(fitted.count, 200);
    EXPECT_GT(plain.height(), 80) << "two lines at 46 px";
    EXPECT_LT(fitted.height(), 46) << "one line";
    EXPECT_GE(fitted.y0, 416);
    EXPECT_LT(fitted.y1, 484);
    EXPECT_GE(fitted.x0, 300);
    EXPECT_LE(fitted.x1, 500);
}

TEST(FontLibrary, BoldTextUsesTheFamilysOwnBoldWeightNotAThickenedRegular) {
    TTF_Init();
    {
        FontLibrary fonts;
        if (fonts.file().empty()) GTEST_SKIP() << "no label font";
        if (fonts.file().filename() == "NotoSansCJK-Regular.ttc") {
            EXPECT_EQ(fonts.boldFile().filename(), "NotoSansCJK-Bold.ttc");
            TTF_Font* bold = fonts.Get(40, true, false);
            ASSERT_NE(bold, nullptr);
            EXPECT_STREQ(TTF_FontFaceStyleName(bold), "Bold");
            EXPECT_STREQ(TTF_FontFaceFamilyName(bold), TTF_FontFaceFamilyName(fonts.Get(40, false, false)));
        }
    }
    TTF_Quit();
    // A family without a bold file beside the regular one keeps the made-up bold.
    auto folder = fs::temp_directory_path() / ("okavel-fonts-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "Kid-Regular.ttf") << "x";
    EXPECT_TRUE(FontLibrary::BoldBeside(folder / "Kid-Regular.ttf").empty());
    std::ofstream(folder / "Kid-Bold.ttf") << "x";
    EXPECT_EQ(FontLibrary::BoldBeside(folder / "Kid-Regular.ttf"), folder / "Kid-Bold.ttf");
    EXPECT_TRUE(FontLibrary::BoldBeside(folder / "Kid.ttf").empty());
    fs::remove_all(folder);
}

TEST_F(Drawn, SpritesAndCanvasesShareOneOrderAndThePointerPicksTheTop) {
    // A board on a camera canvas; a sun sprite in the front layer lies over it,
    // a cloud in the back layer under it; an overlay lies over everything.
    Write("scenes/Layers.json", R"({ "objects": [
      { "name": "Layers", "components": [ { "type": "SortingLayers", "layers": ["Back", "Default", "Front"] } ] },
      { "name": "Main Camera", "tag": "MainCamera", "transform": { "localPosition": [0, 0, -10] },
        "components": [ { "type": "Camera", "orthographicSize": 3, "backgroundColor": "#101830" } ] },
      { "name": "Sun", "transform": { "localPosition": [0, 0, 0] },
        "components": [ { "type": "SpriteRenderer", "sprite": "sprites/Rounded", "sortingLayerName": "Front", "color": "#FFD700" },
                        { "type": "Button" } ] },
      { "name": "Cloud", "transform": { "localPosition": [1.5, 0, 0] },
        "components": [ { "type": "SpriteRenderer", "sprite": "sprites/Rounded", "sortingLayerName": "Back", "color": "#FFFFFF" } ] },
      { "name": "Board", "transform": { "type": "RectTransform" },
        "components": [ { "type": "Canvas", "renderMode": "ScreenSpaceCamera", "referenceResolution": [800, 600] } ],
        "children": [ { "name": "Field", "transform": { "type": "RectTransform", "sizeDelta": [500, 300] },
                        "components": [ { "type": "Image", "color": "#3CB05C" }, { "type": "Button" } ] } ] },
      { "name": "Hud", "transform": { "type": "RectTransform" }, "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "Badge", "transform": { "type": "RectTransform", "sizeDelta": [40, 40], "anchoredPosition": [0, 0] },
                        "components": [ { "type": "Image", "color": "#D9534F" } ] } ] } ] })");
    Picture p = Show("Layers");
    EXPECT_COLOUR(p, 400, 300, red);   // the overlay's badge, above all
    EXPECT_COLOUR(p, 400, 326, gold);  // the sun (64 pixels wide), above the board
    EXPECT_COLOUR(p, 550, 300, green); // the cloud is hidden under the board
    EXPECT_COLOUR(p, 100, 300, night);
    // The pointer: the badge takes no hit (no handler), so the sun gets it, not the board.
    EXPECT_EQ(EventSystem::Raycast({400, 270}).gameObject, engine.Find("Sun"));
    EXPECT_EQ(EventSystem::Raycast({600, 300}).gameObject, engine.Find("Board/Field"));
}

TEST_F(Drawn, OutlinesMasksAndSeamlessSlicesAtFractionalScales) {
    Write("materials/Gold.material", R"({ "shader": "Outline", "color": "#FFD700", "width": 6 })");
    // The canvas is authored at 1096 x 822: at 800 x 600 it is drawn at 0.73 of a pixel a unit.
    Write("scenes/Effects.json", R"({ "objects": [
      { "name": "Canvas", "transform": { "type": "RectTransform" },
        "components": [ { "type": "Canvas", "referenceResolution": [1096, 822] } ],
        "children": [
          { "name": "Back", "transform": { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            "components": [ { "type": "Image", "color": "#F3EBDD" } ] },
          { "name": "Card", "transform": { "type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [-300, 0] },
            "components": [ { "type": "Image", "color": "#3C8DDE", "material": "materials/Gold" } ] },
          { "name": "Button", "transform": { "type": "RectTransform", "sizeDelta": [333, 151], "anchoredPosition": [40.3, 0.7] },
            "components": [ { "type": "Image", "sprite": "sprites/Rounded", "imageType": "Sliced", "color": "#3C8DDE" } ] },
          { "name": "Window", "transform": { "type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [350, 0] },
            "components": [ { "type": "RectMask2D" } ],
            "children": [ { "name": "Wide", "transform": { "type": "RectTransform", "sizeDelta": [400, 300] },
                            "components": [ { "type": "Image", "color": "#D9534F" } ] } ] } ] } ] })");
    Picture p = Show("Effects");
    // The card: 146 pixels wide centred at x 181; its outline 4 pixels out.
    EXPECT_COLOUR(p, 181, 300, blue);
    EXPECT_COLOUR(p, 181 - 73 - 2, 300, gold);
    EXPECT_COLOUR(p, 181 + 73 + 2, 300, gold);
    EXPECT_COLOUR(p, 181, 300 - 73 - 2, gold);
    EXPECT_COLOUR(p, 181 - 73 - 8, 300, cream);
    // The sliced button: its inside is one colour, with no line of background where its cells meet.
    int cx = 400 + static_cast<int>(40.3 * 0.73), halfW = static_cast<int>(333 * 0.73 / 2),
        halfH = static_cast<int>(151 * 0.73 / 2);
    EXPECT_EQ(p.CountUnlike(blue, cx - halfW + 8, 300 - halfH + 2, cx + halfW - 8, 300 + halfH - 2, 8), 0);
    EXPECT_EQ(p.CountUnlike(blue, cx - halfW + 2, 300 - halfH + 8, cx + halfW - 2, 300 + halfH - 8, 8), 0);
    // The masked picture fills its window and nothing beyond it.
    int wx = 400 + static_cast<int>(350 * 0.73);
    EXPECT_COLOUR(p, wx, 300, red);
    EXPECT_COLOUR(p, wx, 300 - 30, red); // 73 pixels tall
    EXPECT_COLOUR(p, wx, 300 - 45, cream);
    EXPECT_COLOUR(p, wx + 80, 300 + 60, cream);
}

TEST_F(Drawn, EveryDrawnFrameReachesTheListenersUntilTheyLeave) {
    Write("scenes/Plain.json", R"({ "objects": [ { "name": "Main Camera", "tag": "MainCamera",
        "components": [ { "type": "Camera", "backgroundColor": "#101830" } ] } ] })");
    int frames = 0;
    Rgb corner{};
    int id = FrameListeners::Add([&](const FramePixels& f) {
        ++frames;
        EXPECT_EQ(f.width, 320);
        EXPECT_EQ(f.pitch, 320 * 4);
        corner = {f.rgba[0], f.rgba[1], f.rgba[2]};
    });
    Screen::SetSize(320, 200);
    ASSERT_TRUE(engine.LoadSceneNow("Plain"));
    engine.Step(1.0 / 60);
    ASSERT_TRUE(RenderToPng(320, 200, root / "a.png"));
    ASSERT_TRUE(RenderToPng(320, 200, root / "b.png"));
    FrameListeners::Remove(id);
    ASSERT_TRUE(RenderToPng(320, 200, root / "c.png"));
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(Picture::Near(corner, night, 2));
}
