#include "Picture.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Okavel;
using namespace Okavel::Testing;

namespace {

namespace fs = std::filesystem;

struct Shot : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("okavel-shot-" + std::to_string(::getpid()));
    Shot() { fs::create_directories(folder / "scenes"); }
    ~Shot() override {
        Resources::SetRoot("content");
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    int Run(const std::string& content, const std::string& scene, int frames, const fs::path& out,
            int w = 800, int h = 600) {
        DesktopOptions o;
        o.content = content;
        o.scene = scene;
        o.frames = frames;
        o.screenshot = out.string();
        o.width = w;
        o.height = h;
        return RunDesktop(o);
    }
};

fs::path SourceDir() {
    const char* s = std::getenv("OKAVEL_SOURCE_DIR");
    return s ? fs::path(s) : fs::path(".");
}

constexpr Rgb cream{0xF3, 0xEB, 0xDD};

} // namespace

TEST_F(Shot, SampleSceneRendersWithoutADisplayWithItsColoursAndChineseTitle) {
    fs::path out = folder / "sample.png";
    MemoryLogSink sink;
    ASSERT_EQ(Run((SourceDir() / "content" / "samples").string(), "Sample", 60, out), 0) << sink.All();
    EXPECT_FALSE(sink.Contains(LogLevel::Error, "")) << sink.All();
    EXPECT_FALSE(fs::exists(folder / "sample.png.part"));
    Picture p(out);
    ASSERT_TRUE(p.ok());
    ASSERT_EQ(p.width(), 800);
    ASSERT_EQ(p.height(), 600);
    // Layout at 800 x 600 is one unit a pixel, the canvas centre at (400, 300).
    EXPECT_COLOUR(p, 20, 300, cream);                    // background
    EXPECT_COLOUR(p, 120, 260, (Rgb{0x3C, 0x8D, 0xDE})); // the button, left of its label
    // Its sliced corners stay round at their own size: a corner point inside the
    // curve is blue, the very corner is background.
    EXPECT_COLOUR(p, 110, 229, (Rgb{0x3C, 0x8D, 0xDE}));
    EXPECT_COLOUR(p, 101, 226, cream);
    EXPECT_COLOUR(p, 250, 400, (Rgb{0x5C, 0xB8, 0x5C})); // slider fill up to 0.3
    EXPECT_COLOUR(p, 500, 400, (Rgb{0xCC, 0xCC, 0xCC})); // slider track beyond it
    EXPECT_COLOUR(p, 250, 480, (Rgb{0xE8, 0xA3, 0x3C})); // gauge filled to 0.3
    EXPECT_COLOUR(p, 500, 480, (Rgb{0xFF, 0xFF, 0xFF})); // its empty part shows the back
    EXPECT_COLOUR(p, 600, 260, (Rgb{255, 200, 40}));     // the star's centre
    // The clock sweeps clockwise from the top; after one second of two it is
    // half full: the right half red, the left half background.
    EXPECT_COLOUR(p, 720, 530, (Rgb{0xD9, 0x53, 0x4F}));
    EXPECT_COLOUR(p, 680, 530, cream);

    // The Chinese title is drawn: many dark pixels in its rectangle, none outside it.
    int title = p.CountUnlike(cream, 0, 20, 800, 100);
    EXPECT_GT(title, 3000);
    EXPECT_GT(p.CountLike({0x33, 0x33, 0x33}, 0, 20, 800, 100, 30), 1000);
    EXPECT_EQ(p.CountUnlike(cream, 0, 150, 80, 220), 0);
    // The hint's marked words are grey, its other words dark.
    EXPECT_GT(p.CountLike({0x80, 0x80, 0x80}, 400, 110, 800, 150, 12), 150);
    EXPECT_GT(p.CountLike({0x1E, 0x2A, 0x3A}, 0, 110, 400, 150, 12), 150);
    // The drop-down shows its first option.
    EXPECT_GT(p.CountUnlike({255, 255, 255}, 40, 512, 200, 548), 100);
}

TEST_F(Shot, PressedControlsChangeTheNextFrame) {
    std::ofstream(folder / "scenes" / "Press.json") << R"({"objects":[
      {"name":"Canvas","transform":{"type":"RectTransform"},"components":[{"type":"Canvas"}],"children":[
        {"name":"Slider","transform":{"type":"RectTransform","sizeDelta":[400,40]},
         "components":[{"type":"Image","color":"#000000"},{"type":"Slider","fillRect":"Canvas/Slider/Fill"}],
         "children":[{"name":"Fill","transform":{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
                      "components":[{"type":"Image","color":"#00FF00","raycastTarget":false}]}]},
        {"name":"Faded","transform":{"type":"RectTransform","sizeDelta":[100,100],"anchoredPosition":[0,200]},
         "components":[{"type":"CanvasGroup","alpha":0.5},{"type":"Image","color":"#FF0000"}]}]}]})";
    Resources::SetRoot(folder);
    Engine engine;
    engine.SetContentRoot(folder);
    ASSERT_TRUE(engine.LoadSceneNow("Press"));
    Input::Reset();
    engine.Step(1.0 / 60);
    Input::PressPointer({300, 300}); // a quarter along the slider
    engine.Step(1.0 / 60);
    Input::ReleasePointer({300, 300});
    engine.Step(1.0 / 60);
    fs::path out = folder / "press.png";
    ASSERT_TRUE(RenderToPng(800, 600, out));
    Picture p(out);
    ASSERT_TRUE(p.ok());
    EXPECT_COLOUR(p, 250, 300, (Rgb{0, 255, 0}));
    EXPECT_COLOUR(p, 350, 300, (Rgb{0, 0, 0}));
    // Half-transparent red over the black background.
    EXPECT_COLOUR(p, 400, 100, (Rgb{128, 0, 0}));
    Input::Reset();
}

TEST_F(Shot, AMissingSceneOrAnUnwritablePictureFailsWithAMessage) {
    MemoryLogSink sink;
    EXPECT_EQ(Run(folder.string(), "Nowhere", 1, folder / "x.png"), 1);
    EXPECT_TRUE(sink.Contains(LogLevel::Error, "Nowhere")) << sink.All();
    std::ofstream(folder / "scenes" / "Empty.json") << R"({"objects":[]})";
    EXPECT_EQ(Run(folder.string(), "Empty", 1, folder / "no-such-folder" / "x.png"), 1);
    EXPECT_TRUE(sink.Contains(LogLevel::Error, "screenshot could not be written")) << sink.All();
}

TEST_F(Shot, CameraCanvasesAndWorldSpritesShareTheCameraView) {
    // A white 100 x 100 sprite at 100 pixels a unit is one world unit wide; the
    // camera shows 10 units over 600 pixels, so it covers 60 x 60 pixels.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    fs::create_directories(folder / "sprites");
    ASSERT_EQ(IMG_SavePNG(s, (folder / "sprites" / "Square.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    std::ofstream(folder / "scenes" / "World.json") << R"({"objects":[
      {"name":"Main Camera","tag":"MainCamera","transform":{"localPosition":[1,0,-10]},
       "components":[{"type":"Camera","orthographicSize":5,"backgroundColor":"#000040"}]},
      {"name":"Block","transform":{"localPosition":[3,2,0]},
       "components":[{"type":"SpriteRenderer","sprite":"sprites/Square","color":"#00FF00"}]},
      {"name":"Canvas","transform":{"type":"RectTransform"},
       "components":[{"type":"Canvas","renderMode":"ScreenSpaceCamera","referenceResolution":[800,600]}],
       "children":[
        {"name":"Diamond","transform":{"type":"RectTransform","sizeDelta":[100,100],"anchoredPosition":[-200,0],
                                       "localEulerAngles":[0,0,45]},
         "components":[{"type":"Image","color":"#FF0000"}]}]}]})";
    fs::path out = folder / "world.png";
    MemoryLogSink sink;
    ASSERT_EQ(Run(folder.string(), "World", 1, out), 0) << sink.All();
    Picture p(out);
    ASSERT_TRUE(p.ok());
    // The block's centre: 2 units right of the camera, 2 up: pixel (520, 180) from the top.
    EXPECT_COLOUR(p, 520, 180, (Rgb{0, 255, 0}));
    EXPECT_COLOUR(p, 520 + 27, 180 + 27, (Rgb{0, 255, 0}));
    EXPECT_COLOUR(p, 520 + 33, 180, (Rgb{0, 0, 0x40}));
    // The turned square: its centre is red, the corners of its upright box are not,
    // the tips of the diamond (70 pixels out along the axes) nearly are.
    EXPECT_COLOUR(p, 200, 300, (Rgb{255, 0, 0}));
    EXPECT_COLOUR(p, 200 + 45, 300 + 45, (Rgb{0, 0, 0x40}));
    EXPECT_COLOUR(p, 200 + 66, 300, (Rgb{255, 0, 0}));
    EXPECT_COLOUR(p, 200, 300 - 66, (Rgb{255, 0, 0}));
}

TEST_F(Shot, AnOpenDropdownDrawsItsOptionsAboveEverything) {
    auto content = SourceDir() / "content" / "samples";
    Resources::SetRoot(content);
    Engine engine;
    engine.SetContentRoot(content);
    Screen::SetSize(800, 600);
    ASSERT_TRUE(engine.LoadSceneNow("Sample"));
    Input::Reset();
    engine.Step(1.0 / 60);
    Input::PressPointer({120, 70});
    engine.Step(1.0 / 60);
    Input::ReleasePointer({120, 70});
    engine.Step(1.0 / 60);
    fs::path out = folder / "open.png";
    ASSERT_TRUE(RenderToPng(800, 600, out));
    Picture p(out);
    ASSERT_TRUE(p.ok());
    // No room below, so the rows stack upward from the caption: the selected
    // first option on top (shaded), then two more, each with its label.
    EXPECT_COLOUR(p, 45, 600 - 178, (Rgb{217, 217, 217}));
    EXPECT_COLOUR(p, 45, 600 - 142, (Rgb{255, 255, 255}));
    EXPECT_COLOUR(p, 45, 600 - 106, (Rgb{255, 255, 255}));
    for (int row : {178, 142, 106})
        EXPECT_GT(p.CountLike({0x33, 0x33, 0x33}, 60, 600 - row - 12, 180, 600 - row + 12, 60), 40) << row;
    Input::Reset();
}
