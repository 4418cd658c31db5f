// Work kept from frame to frame must never show. Frame after frame of an
// animated scene, a renderer that redraws only the changed parts gives the
// same picture, pixel for pixel, as one that draws everything anew, and it
// really does draw only those parts; pictures drawn turned from ready copies
// look as they do drawn directly.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/FrameListeners.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SortingLayers.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace Okavel;

namespace {
namespace fs = std::filesystem;

// The sample sprites are copied from the source tree. Without the environment variable the tests
// must be started in its top folder, as the path falls back to the current directory.
fs::path SourceDir() {
    const char* s = std::getenv("OKAVEL_SOURCE_DIR");
    return s ? fs::path(s) : fs::path(".");
}

// A software renderer on its own surface, drawing the running scene.
struct Target {
    // Members are initialised in the order they are declared, so the surface must stay above the
    // renderer that draws on it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<SceneRenderer> scene;
    // Both switches are passed straight on to the renderer's options, so two targets can differ in
    // just the one behaviour under test.
    Target(bool redrawOnlyChanges, bool keepScaledCopies = true) {
        SceneRenderer::Options options;
        options.redrawOnlyChanges = redrawOnlyChanges;
        options.keepScaledCopies = keepScaledCopies;
        scene = std::make_unique<SceneRenderer>(renderer, options);
    }
    ~Target() {
        // Members would be destroyed only after this body has run, too late for the scene
        // renderer, which uses the SDL renderer. It is released by hand first, then the renderer,
        // then the surface under it.
        scene.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // The pitch is in bytes and a pixel takes four, hence the division. With a pitch of 3200,
    // pixel (5, 2) is at index 2 * 3200 / 4 + 5 = 1605.
    Uint32 At(int x, int y) const {
        return static_cast<const Uint32*>(
            surface->pixels)[static_cast<std::ptrdiff_t>(y) * surface->pitch / 4 + x];
    }
    // The first pixel (x, y) where the two pictures differ, or {-1, -1}.
    std::pair<int, int> FirstDifference(const Target& other) const {
        // Rows are found through each surface's own pitch, so padding at the end of a row is never
        // compared. Both surfaces must have the same size, as the bounds come from this one.
        for (int y = 0; y < surface->h; ++y) {
            auto* a =
                static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
            auto* b = static_cast<const Uint8*>(other.surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * other.surface->pitch;
            // Whole rows are compared first, and only a row that differs is searched pixel by
            // pixel. This keeps the usual case, two equal pictures, quick enough to run on each
            // frame.
            if (std::memcmp(a, b, static_cast<size_t>(surface->w) * 4) == 0) continue;
            for (int x = 0; x < surface->w; ++x)
                if (std::memcmp(a + x * 4, b + x * 4, 4) != 0) return {x, y};
        }
        // No real pixel has a negative coordinate, so callers need to look only at x to know that
        // the pictures match.
        return {-1, -1};
    }
};

// Gives each test a content folder of its own, an engine that reads from it and a captured log for
// failure messages. The process number in the folder's name keeps test processes running side by
// side out of each other's files.
struct PartialRedraw : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("okavel-partial-" + std::to_string(::getpid()));
    Engine engine;
    MemoryLogSink log;
    PartialRedraw() {
        for (const char* f : {"scenes", "sprites", "animations", "materials"})
            fs::create_directories(root / f);
        // copy_file throws if the target already exists, so this relies on the destructor having
        // removed the folder of the test before.
        for (const char* f : {"Rounded.png", "Rounded.sprite.json", "Star.png"})
            fs::copy_file(SourceDir() / "content" / "samples" / "sprites" / f, root / "sprites" / f);
        Resources::SetRoot(root);
        engine.SetContentRoot(root);
        // The same size as the surface in Target, so one screen unit is one pixel in the checks on
        // position and area.
        Screen::SetSize(800, 600);
        TTF_Init();
    }
    // Input, sorting layers, frame listeners and the resource root are shared by the process, so
    // each is put back for the next test. The engine is a member and is still alive while this
    // body runs.
    ~PartialRedraw() override {
        TTF_Quit();
        Input::Reset();
        SortingLayers::Reset();
        FrameListeners::Reset();
        Resources::SetRoot("content");
        fs::remove_all(root);
    }
    // The subfolder has to be one of those made in the constructor: an output stream does not
    // create folders, and a failed open is not reported here.
    void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }
    void ExpectTheSamePictures(bool keepScaledCopies);
};

// Everything that moves on a children's screen at once, over a backdrop and a
// board that hold still: a sprite drifting and turning in front, a panel breathing with its label (labels
// stretched between sizes), a turning label, a radial fill sweeping, a colour glow, a picture sliding under a
// mask, an outlined button, a label whose text a timer changes, a video texture whose pixels change, and
// toggles tapped.
constexpr const char* busyScene = R"({ "objects": [
  { "name": "Layers", "components": [ { "type": "SortingLayers", "layers": ["Default", "Front"] } ] },
  { "name": "Main Camera", "tag": "MainCamera", "transform": { "localPosition": [0, 0, -10] },
    "components": [ { "type": "Camera", "orthographicSize": 3, "backgroundColor": "#1E2A3A" } ] },
  { "name": "Comet", "transform": { "localPosition": [-3, 1.5, 0] },
    "components": [ { "type": "SpriteRenderer", "sprite": "sprites/Star", "sortingLayerName": "Front" },
                    { "type": "Animation", "clip": "animations/Drift" } ] },
  { "name": "Hud", "transform": { "type": "RectTransform" },
    "components": [ { "type": "Canvas", "renderMode": "ScreenSpaceCamera" } ],
    "children": [
      { "name": "Meadow", "transform": { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        "components": [ { "type": "Image", "sprite": "sprites/Rounded", "color": "#A8D8A0" } ] },
      { "name": "Board", "transform": { "type": "RectTransform", "sizeDelta": [700, 420], "anchoredPosition": [0, -40] },
        "components": [ { "type": "Image", "sprite": "sprites/Rounded", "imageType": "Sliced", "color": "#FFFFFFC0" } ] },
      { "name": "Panel", "transform": { "type": "RectTransform", "sizeDelta": [220, 120], "anchoredPosition": [-220, 120] },
        "components": [ { "type": "Image", "sprite": "sprites/Rounded", "imageType": "Sliced", "color": "#F3EBDD" },
                        { "type": "Animation", "clip": "animations/Breathe" } ],
        "children": [ { "name": "Word", "transform": { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                        "components": [ { "type": "Text", "text": "蘋果 apple", "fontSize": 30, "color": "#202020", "alignment": "MiddleCenter" } ] } ] },
      { "name": "Spinner", "transform": { "type": "RectTransform", "sizeDelta": [160, 50], "anchoredPosition": [220, 120] },
        "components": [ { "type": "Text", "text": "轉呀轉", "fontSize": 32, "color": "#FFD700", "alignment": "MiddleCenter" },
                        { "type": "Animation", "clip": "animations/Turn" } ] },
      { "name": "Clock", "transform": { "type": "RectTransform", "sizeDelta": [90, 90], "anchoredPosition": [0, 120] },
        "components": [ { "type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0, "color": "#3CB05C" },
                        { "type": "Animation", "clip": "animations/Sweep" } ] },
      { "name": "Glow", "transform": { "type": "RectTransform", "sizeDelta": [70, 70], "anchoredPosition": [0, -20] },
        "components": [ { "type": "Image", "sprite": "sprites/Star", "color": "#FFFFFF" },
                        { "type": "Animation", "clip": "animations/Glow" } ] },
      { "name": "Window", "transform": { "type": "RectTransform", "sizeDelta": [200, 80], "anchoredPosition": [-220, -150] },
        "components": [ { "type": "Image", "color": "#3C8DDE" }, { "type": "RectMask2D" } ],
        "children": [ { "name": "Slide", "transform": { "type": "RectTransform", "sizeDelta": [120, 60] },
                        "components": [ { "type": "Image", "sprite": "sprites/Rounded", "color": "#D9534F" },
                                        { "type": "Animation", "clip": "animations/Slide" } ] } ] },
      { "name": "Go", "transform": { "type": "RectTransform", "sizeDelta": [140, 56], "anchoredPosition": [220, -150] },
        "components": [ { "type": "Image", "sprite": "sprites/Rounded", "color": "#3CB05C", "material": "materials/Gold" },
                        { "type": "Button" } ],
        "children": [ { "name": "Label", "transform": { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                        "components": [ { "type": "Text", "text": "開始", "fontSize": 26, "color": "#FFFFFF", "alignment": "MiddleCenter" } ] } ] },
      { "name": "Leaning", "transform": { "type": "RectTransform", "sizeDelta": [80, 80], "anchoredPosition": [-120, 150], "localEulerAngles": [0, 0, 30] },
        "components": [ { "type": "Image", "sprite": "sprites/Star", "color": "#FFFFFF" } ] },
      { "name": "Pie", "transform": { "type": "RectTransform", "sizeDelta": [80, 80], "anchoredPosition": [120, 150] },
        "components": [ { "type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0.7, "color": "#D9534F" } ] },
      { "name": "Tilted", "transform": { "type": "RectTransform", "sizeDelta": [160, 40], "anchoredPosition": [0, 150], "localEulerAngles": [0, 0, -15] },
        "components": [ { "type": "Text", "text": "斜斜的", "fontSize": 26, "color": "#FFFFFF", "alignment": "MiddleCenter" } ] },
      { "name": "Timer", "transform": { "type": "RectTransform", "sizeDelta": [160, 40], "anchoredPosition": [0, -250] },
        "components": [ { "type": "Text", "text": "60", "fontSize": 28, "color": "#FFFFFF", "alignment": "MiddleCenter" } ] },
      { "name": "Video", "transform": { "type": "RectTransform", "sizeDelta": [96, 64], "anchoredPosition": [320, -250] },
        "components": [ { "type": "RawImage" } ] },
      { "name": "Answers", "transform": { "type": "RectTransform", "sizeDelta": [300, 60], "anchoredPosition": [0, 230] },
        "components": [ { "type": "ToggleGroup" }, { "type": "HorizontalLayoutGroup", "spacing": 12 } ],
        "children": [
          { "name": "Yes", "transform": { "type": "RectTransform", "sizeDelta": [90, 50] },
            "components": [ { "type": "Image", "sprite": "sprites/Rounded", "color": "#FFFFFF" },
                            { "type": "Toggle", "group": "Hud/Answers", "isOn": false, "graphic": "Hud/Answers/Yes/Tick" } ],
            "children": [ { "name": "Tick", "transform": { "type": "RectTransform", "sizeDelta": [30, 30] },
                            "components": [ { "type": "Image", "sprite": "sprites/Star", "color": "#FFD700" } ] } ] },
          { "name": "No", "transform": { "type": "RectTransform", "sizeDelta": [90, 50] },
            "components": [ { "type": "Image", "sprite": "sprites/Rounded", "color": "#FFFFFF" },
                            { "type": "Toggle", "group": "Hud/Answers", "isOn": true, "graphic": "Hud/Answers/No/Tick" } ],
            "children": [ { "name": "Tick", "transform": { "type": "RectTransform", "sizeDelta": [30, 30] },
                            "components": [ { "type": "Image", "sprite": "sprites/Star", "color": "#FFD700" } ] } ] } ] }
    ] } ] })";

// Writes the busy scene together with the material and the clips it names. The scene refers to
// them by path without the extension, so a file renamed here must be renamed in the scene text
// too.
void WriteBusyContent(PartialRedraw& t) {
    t.Write("scenes/Busy.json", busyScene);
    t.Write("materials/Gold.material", R"({ "shader": "Outline", "color": "#FFD700", "width": 4 })");
    // At two seconds this is the longest clip. The 150 frames of the test last 2.5 seconds, so
    // each clip passes its end and starts again at least once; this one then jumps from x = 3 back
    // to -3, a large move within a single frame.
    t.Write("animations/Drift.json", R"({ "clip": { "name": "Drift", "length": 2, "loop": true, "curves": [
        { "property": "x", "keys": [[0, -3], [2, 3]] }, { "property": "rotation", "keys": [[0, 0], [2, 360]] } ] } })");
    // The scale goes back to 1 at the end, so the loop has no jump. The growing panel carries its
    // label along, which makes the text be drawn at many sizes.
    t.Write("animations/Breathe.json",
            R"({ "clip": { "name": "Breathe", "length": 1, "loop": true, "curves": [
        { "property": "scale", "keys": [[0, 1], [0.5, 1.3, "easeInOut"], [1, 1, "easeInOut"]] } ] } })");
    t.Write("animations/Turn.json", R"({ "clip": { "name": "Turn", "length": 1.5, "loop": true, "curves": [
        { "property": "rotation", "keys": [[0, 0], [0.75, 25], [1.5, 0]] } ] } })");
    t.Write("animations/Sweep.json", R"({ "clip": { "name": "Sweep", "length": 1, "loop": true, "curves": [
        { "property": "fillAmount", "keys": [[0, 0], [1, 1]] } ] } })");
    // The middle key also lowers alpha to 0.5, so what lies behind the star shows through and has
    // to be redrawn correctly along with it.
    t.Write("animations/Glow.json", R"({ "clip": { "name": "Glow", "length": 0.8, "loop": true, "curves": [
        { "property": "color", "keys": [[0, "#FFFFFF"], [0.4, [1, 0.6, 0.2, 0.5]], [0.8, "#FFFFFF"]] } ] } })");
    t.Write("animations/Slide.json", R"({ "clip": { "name": "Slide", "length": 1.2, "loop": true, "curves": [
        { "property": "x", "keys": [[0, -150], [1.2, 150]] } ] } })");
}

// Corners 0 and 2 lie opposite each other, so half their sum is the centre of the rectangle, which
// the main camera then turns into screen coordinates. The path must name an existing object with a
// RectTransform.
Vector2 ScreenPointOf(Engine& engine, const std::string& path) {
    auto* rt = dynamic_cast<RectTransform*>(engine.Find(path)->transform());
    auto c = rt->GetWorldCorners();
    return Camera::main()->WorldToScreenPoint((c[0] + c[2]) * 0.5f).xy();
}

// Fills a 32 x 16 picture that depends on the frame number. Red and green wrap at 256: in frame 40
// the first pixel has red 280 - 256 = 24 and green 120. Blue ignores the frame and falls from 255
// at the first pixel to 0 at the last.
void PaintVideoFrame(Texture2D& texture, int frame) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(32 * 16 * 4));
    for (int i = 0; i < 32 * 16; ++i) {
        rgba[static_cast<size_t>(i) * 4 + 0] = static_cast<std::uint8_t>(frame * 7 + i);
        rgba[static_cast<size_t>(i) * 4 + 1] = static_cast<std::uint8_t>(frame * 3);
        rgba[static_cast<size_t>(i) * 4 + 2] = static_cast<std::uint8_t>(255 - i / 2);
        rgba[static_cast<size_t>(i) * 4 + 3] = 255;
    }
    // The size is that of the loop above, four bytes to a pixel. The texture object stays the same
    // and only its contents change, so a renderer cannot tell from the pointer that there is
    // something new to draw.
    texture.SetPixels(32, 16, std::move(rgba));
}
} // namespace

TEST_F(PartialRedraw, AnAnimatedSceneLooksTheSameAsWhenDrawnWholeEveryFrame) {
    WriteBusyContent(*this);
    // Without ready copies, scaled pictures are drawn from their source every
    // frame, and SDL samples those differently once cut by a clip.
    for (bool keepScaledCopies : {true, false}) {
        // Names the mode in each failure message from the helper, which otherwise would read the
        // same for both passes.
        SCOPED_TRACE(keepScaledCopies ? "with ready copies" : "drawing directly");
        ExpectTheSamePictures(keepScaledCopies);
    }
}

// Runs one engine and draws each of its frames twice, once redrawing only the changes and once
// whole, then compares the surfaces. A failed ASSERT leaves only this helper, so the caller still
// goes on to the other mode.
void PartialRedraw::ExpectTheSamePictures(bool keepScaledCopies) {
    // Loading the scene again gives the second pass the same starting state as the first, with
    // fresh timers, toggles and animations.
    ASSERT_TRUE(engine.LoadSceneNow("Busy")) << log.All();
    auto video = std::make_shared<Texture2D>(32, 16);
    engine.Find("Hud/Video")->GetComponent<RawImage>()->texture = video;
    Text* timer = engine.Find("Hud/Timer")->GetComponent<Text>();
    Image* meadow = engine.Find("Hud/Meadow")->GetComponent<Image>();
    // Both targets get the same setting for ready copies. Redrawing only the changes is then the
    // one difference, and a pixel that differs can be blamed on it.
    Target partial(true, keepScaledCopies), whole(false, keepScaledCopies);
    long long redrawn = 0, frames = 0;
    for (int frame = 0; frame < 150; ++frame) {
        // The text changes every tenth frame: 60 at frame 0, 59 at frame 10, and 46 at frame 140.
        if (frame % 10 == 0) timer->text = std::to_string(60 - frame / 10);
        // Painting only every fourth frame means that the renderer meets both new and unchanged
        // video pixels.
        if (frame % 4 == 0) PaintVideoFrame(*video, frame);
        // The backdrop stretches over the whole canvas, so this one change reaches almost
        // everything drawn on top of it.
        if (frame == 120) meadow->color = {0.4f, 0.5f, 0.8f, 1}; // dusk falls on the backdrop
        // A child taps one answer, then the other, then the button.
        if (frame == 40) Input::PressPointer(ScreenPointOf(engine, "Hud/Answers/Yes"));
        // The release comes two frames after the press, so frames 40 and 41 are also compared with
        // the pointer held down.
        if (frame == 42) Input::ReleasePointer(ScreenPointOf(engine, "Hud/Answers/Yes"));
        if (frame == 80) Input::PressPointer(ScreenPointOf(engine, "Hud/Answers/No"));
        if (frame == 81) Input::ReleasePointer(ScreenPointOf(engine, "Hud/Answers/No"));
        if (frame == 100) Input::PressPointer(ScreenPointOf(engine, "Hud/Go"));
        if (frame == 103) Input::ReleasePointer(ScreenPointOf(engine, "Hud/Go"));
        // One step serves both renders. A step between them would move the animations on and make
        // the pictures differ for no fault of the renderer.
        engine.Step(1.0 / 60);
        partial.scene->Render();
        whole.scene->Render();
        auto [x, y] = partial.FirstDifference(whole);
        ASSERT_EQ(x, -1) << "frame " << frame << " differs first at (" << x << ", " << y << ")";
        // The first frame has no earlier picture to build on and is drawn whole, so it is left out
        // of the average.
        if (frame > 0) {
            redrawn += partial.scene->redrawnArea();
            ++frames;
        }
    }
    // The area counts pixels: a target that draws everything anew reports the full 480,000 each
    // time.
    EXPECT_EQ(whole.scene->redrawnArea(), 800 * 600);
    // Most of the screen holds still, and was not drawn again.
    if (keepScaledCopies) {
        // The average over 149 frames has to stay below 240,000 pixels. An average leaves room for
        // a few expensive frames, such as the one where the backdrop changes colour.
        EXPECT_LT(redrawn / frames, 800 * 600 / 2);
    }
    EXPECT_TRUE(engine.Find("Hud/Answers/No/Tick")->activeSelf()) << "the taps reached the toggles";
}

TEST_F(PartialRedraw, AStillFrameDrawsNothingAndAMovedPictureOnlyWhereItWasAndIs) {
    WriteBusyContent(*this);
    Write("scenes/Still.json", R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "transform": { "localPosition": [0, 0, -10] },
        "components": [ { "type": "Camera", "orthographicSize": 3, "backgroundColor": "#1E2A3A" } ] },
      { "name": "Hud", "transform": { "type": "RectTransform" }, "components": [ { "type": "Canvas" } ],
        "children": [
          { "name": "Sheet", "transform": { "type": "RectTransform", "sizeDelta": [600, 400] },
            "components": [ { "type": "Image", "sprite": "sprites/Rounded", "imageType": "Sliced", "color": "#F3EBDD" } ] },
          { "name": "Star", "transform": { "type": "RectTransform", "sizeDelta": [40, 40], "anchoredPosition": [-100, 0] },
            "components": [ { "type": "Image", "sprite": "sprites/Star" } ] },
          { "name": "Word", "transform": { "type": "RectTransform", "sizeDelta": [200, 40], "anchoredPosition": [0, 120] },
            "components": [ { "type": "Text", "text": "星星", "fontSize": 30, "color": "#202020", "alignment": "MiddleCenter" } ] },
          { "name": "Video", "transform": { "type": "RectTransform", "sizeDelta": [64, 32], "anchoredPosition": [0, -120] },
            "components": [ { "type": "RawImage" } ] } ] } ] })");
    ASSERT_TRUE(engine.LoadSceneNow("Still")) << log.All();
    auto video = std::make_shared<Texture2D>(32, 16);
    PaintVideoFrame(*video, 0);
    engine.Find("Hud/Video")->GetComponent<RawImage>()->texture = video;
    Target partial(true), whole(false);
    // Each call moves the engine on by one frame and compares both pictures. Afterwards
    // redrawnArea tells about this frame alone, so the checks below must directly follow the call
    // they are about.
    auto frame = [&] {
        engine.Step(1.0 / 60);
        partial.scene->Render();
        whole.scene->Render();
        auto [x, y] = partial.FirstDifference(whole);
        EXPECT_EQ(x, -1) << "differs first at (" << x << ", " << y << ")";
    };
    // The first frame is drawn whole; by the third nothing has changed any more, and its area must
    // be exactly zero.
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(partial.scene->redrawnArea(), 0);

    auto* star = dynamic_cast<RectTransform*>(engine.Find("Hud/Star")->transform());
    // The star moves 200 units to the right and is 40 wide, so its old and new places do not
    // overlap and their areas add up.
    star->SetAnchoredPosition({100, 0});
    frame();
    // Its old place and its new one: two 40 x 40 squares, and a little around them.
    EXPECT_GE(partial.scene->redrawnArea(), 2 * 40 * 40);
    // At least 3200 pixels for the two bare squares, at most 4608, which allows four extra pixels
    // on each side. One rectangle around both places would be 240 x 40 = 9600 and fail.
    EXPECT_LE(partial.scene->redrawnArea(), 2 * 48 * 48);
    // The move must be paid for once: with nothing new, the next frame draws nothing again.
    frame();
    EXPECT_EQ(partial.scene->redrawnArea(), 0);

    engine.Find("Hud/Word")->GetComponent<Text>()->text = "月亮";
    frame();
    EXPECT_GT(partial.scene->redrawnArea(), 0);
    // Old and new words share one 200 x 40 label, so wiping one and drawing the other must stay
    // within its 8000 pixels.
    EXPECT_LE(partial.scene->redrawnArea(), 200 * 40);

    // New pixels in the same texture, at the same place: the picture shows them.
    Uint32 before = partial.At(400, 420);
    // The point sampled, (400, 420), is the middle of the video: it sits 120 below the canvas
    // centre at (400, 300). From frame 0 to 1 red moves by 7 and green by 3 in each source pixel,
    // so the value there has to change.
    PaintVideoFrame(*video, 1);
    frame();
    EXPECT_NE(partial.At(400, 420), before);
    EXPECT_GE(partial.scene->redrawnArea(), 64 * 32);
    // Between 2048 pixels for the 64 x 32 picture itself and 2448, which allows two extra pixels
    // on each side.
    EXPECT_LE(partial.scene->redrawnArea(), 68 * 36);
}

TEST_F(PartialRedraw, FramesDrawnElsewhereMakeTheNextFrameWhole) {
    WriteBusyContent(*this);
    ASSERT_TRUE(engine.LoadSceneNow("Busy")) << log.All();
    // This surface is a quarter of the area the fixture sets for the screen, and the areas
    // expected below are counted in its own 120,000 pixels.
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(small);
    {
        // The scene renderer has to be gone before SDL_DestroyRenderer, hence the block.
        SceneRenderer scene(renderer);
        engine.Step(1.0 / 60);
        scene.Render();
        EXPECT_EQ(scene.redrawnArea(), 400 * 300);
        // Drawing into another texture leaves the picture on the surface stale: draw whole again.
        SDL_Texture* other =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 400, 300);
        // From here the scene goes into a texture that has never held a picture of it, so keeping
        // the unchanged parts would leave holes.
        SDL_SetRenderTarget(renderer, other);
        engine.Step(1.0 / 60);
        scene.Render();
        EXPECT_EQ(scene.redrawnArea(), 400 * 300);
        // A null target means the surface again. It is set before the texture is destroyed, so the
        // renderer does not point at a dead target.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_DestroyTexture(other);
        engine.Step(1.0 / 60);
        scene.Render();
        // The surface still shows the first frame, while the second went elsewhere. Redrawing only
        // what changed since the second would leave old pixels behind, so this frame is whole too.
        EXPECT_EQ(scene.redrawnArea(), 400 * 300);
        engine.Step(1.0 / 60);
        scene.Render();
        // With two frames in a row on the same target, partial drawing has to resume; otherwise
        // one detour would cost full redraws for good.
        EXPECT_LT(scene.redrawnArea(), 400 * 300);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(small);
}

TEST_F(PartialRedraw, TurnedPicturesFromReadyCopiesLookAsWhenDrawnDirectly) {
    Write("scenes/Leaning.json", R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "transform": { "localPosition": [0, 0, -10] },
        "components": [ { "type": "Camera", "orthographicSize": 3, "backgroundColor": "#1E2A3A" } ] },
      { "name": "Hud", "transform": { "type": "RectTransform" }, "components": [ { "type": "Canvas" } ],
        "children": [
          { "name": "Star", "transform": { "type": "RectTransform", "sizeDelta": [120, 90], "anchoredPosition": [-200, 0], "localEulerAngles": [0, 0, 25] },
            "components": [ { "type": "Image", "sprite": "sprites/Star", "color": "#FFD700" } ] },
          { "name": "Word", "transform": { "type": "RectTransform", "sizeDelta": [240, 60], "anchoredPosition": [150, 0], "localEulerAngles": [0, 0, -35] },
            "components": [ { "type": "Text", "text": "斜斜的字", "fontSize": 40, "color": "#FFFFFF", "alignment": "MiddleCenter" } ] } ] } ] })");
    ASSERT_TRUE(engine.LoadSceneNow("Leaning")) << log.All();
    // Both targets redraw only changes and differ in the ready copies alone. Rotated edges may be
    // sampled differently on the two paths, so the pictures are compared by statistics and not
    // byte by byte.
    Target copies(true, true), direct(true, false);
    for (int i = 0; i < 4; ++i) { // asked for twice: from then on drawn from the copies
        engine.Step(1.0 / 60);
        copies.scene->Render();
        direct.scene->Render();
    }
    // Box by box: about as much ink, in the same place (edges may fall a pixel apart).
    struct Box {
        const char* name;
        int x0, y0, x1, y1;
    };
    // The boxes leave room for the turned corners. The 120 x 90 star at (200, 300), turned by 25
    // degrees, reaches about 73 pixels sideways and 66 up or down, within the 90 the box allows.
    for (Box box : {Box{"star", 110, 210, 290, 390}, Box{"label", 400, 170, 700, 430}}) {
        SCOPED_TRACE(box.name);
        // Ink is the number of pixels that are not background. The sums of their x and y, divided
        // by that number, give the centre of the drawn shape.
        long long inkA = 0, inkB = 0, sxA = 0, syA = 0, sxB = 0, syB = 0, unlike = 0;
        // A corner point outside both boxes, showing the plain camera colour. The same value
        // serves for both pictures.
        Uint32 background = copies.At(5, 5);
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                Uint32 a = copies.At(x, y), b = direct.At(x, y);
                // The commas join all three updates into one statement, so the condition governs
                // the sums as well as the count.
                if (a != background) inkA++, sxA += x, syA += y;
                if (b != background) inkB++, sxB += x, syB += y;
                int worst = 0;
                // In ARGB8888 these shifts pick out blue, green and red; alpha is not compared.
                // The largest of the three differences counts.
                for (int shift : {0, 8, 16})
                    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) -
                                                     static_cast<int>((b >> shift) & 255)));
                if (worst > 96) ++unlike;
            }
        // An empty or nearly empty box would make the comparisons below meaningless and the
        // divisions by inkB undefined, so the test stops here.
        ASSERT_GT(inkB, 1500);
        // The amounts may differ by 8 percent: for 5000 pixels drawn directly, the copy may have
        // 4600 to 5400.
        EXPECT_NEAR(static_cast<double>(inkA), static_cast<double>(inkB), 0.08 * static_cast<double>(inkB));
        // The centres must agree within one pixel, which catches a copy that is shifted or turned
        // about the wrong point even when its amount of ink is right.
        EXPECT_NEAR(static_cast<double>(sxA) / static_cast<double>(inkA),
                    static_cast<double>(sxB) / static_cast<double>(inkB), 1.0);
        EXPECT_NEAR(static_cast<double>(syA) / static_cast<double>(inkA),
                    static_cast<double>(syB) / static_cast<double>(inkB), 1.0);
        // Catches what amount and centre miss, such as a mirrored shape: fewer than a tenth as
        // many pixels as there is ink may be more than 96 levels apart.
        EXPECT_LT(unlike, inkB / 10) << "pixels far apart";
    }
}
