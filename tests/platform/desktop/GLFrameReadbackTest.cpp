// An OpenGL window's frames read back without waiting for the GPU: they come
// a frame late, top-down, in the window's own order, stamped with the frame
// they were drawn in. Runs on a real X display (Xvfb's, with Mesa's OpenGL);
// skipped where the renderer is not OpenGL.
#include "PublishedPixel.h"
#include "tests/support/TemporaryFolder.h"

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/ui/FrameListeners.h"
#include "platform/ui/Screen.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/MissingTool.h"

using namespace Okavel;

using Okavel::Testing::PublishedPixel;

TEST(GLFrameReadback, FramesComeAFrameLateTopDownAndStampedWithTheFrameTheyWereDrawnIn) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) OKAVEL_SKIP_OR_FAIL_MISSING("no display: " << SDL_GetError());
    TTF_Init();
    // The hint is read when a renderer is created, so it must come before SDL_CreateRenderer.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Window* window = SDL_CreateWindow("readback", 0, 0, 320, 200, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    // The hint is only a preference and SDL may settle for another driver, so the name of the
    // renderer actually made is checked as well.
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "opengl") {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        OKAVEL_SKIP_OR_FAIL_MISSING("no OpenGL renderer");
    }
    {
        // Everything that uses the renderer lives in this block, so it is gone before
        // SDL_DestroyRenderer runs below.
        Okavel::Testing::TemporaryFolder root("okavel-gl-readback");
        std::filesystem::create_directories(root.Path() / "scenes");
        // Orange below, green above: a picture read bottom-up would show it the other way round.
        std::ofstream(root.Path() / "scenes" / "Halves.json") << R"({ "objects": [
            { "name": "Main Camera", "tag": "MainCamera",
              "components": [ { "type": "Camera", "backgroundColor": "#E06020" } ] },
            { "name": "Canvas", "transform": { "type": "RectTransform" },
              "components": [ { "type": "Canvas" } ],
              "children": [ { "name": "Top", "transform": { "type": "RectTransform", "anchorMin": [0, 0.5],
                              "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                              "components": [ { "type": "Image", "color": "#20C040" } ] } ] } ] })";
        Resources::SetRoot(root.Path());
        Engine engine;
        engine.SetContentRoot(root.Path());
        Screen::SetSize(320, 200);
        ASSERT_TRUE(engine.LoadSceneNow("Halves"));
        std::vector<FramePixels> kept;
        int id = FrameListeners::Add([&](const FramePixels& f) { kept.push_back(f); });
        SceneRenderer scene(renderer);
        std::vector<long long> drawn;
        for (int i = 0; i < 4; ++i) {
            engine.Step(1.0 / 60);
            // The number is noted after the step and before the render, so drawn[i] is the engine
            // frame that render i shows.
            drawn.push_back(engine.frameCount());
            scene.Render();
            if (i == 0) {
                // Nothing may arrive during the first render: with the readback one frame behind,
                // there is no earlier frame to hand over yet.
                EXPECT_TRUE(kept.empty()) << "the first frame is still on its way";
            }
            SDL_RenderPresent(renderer);
        }
        // The listener writes into a local vector and must be gone before it. A frame still on its
        // way at this point is not received.
        FrameListeners::Remove(id);
        // Four renders with a delay of one frame can deliver three frames; at least two are needed
        // to check that the order holds.
        ASSERT_GE(kept.size(), 2u);
        for (size_t i = 0; i < kept.size(); ++i) {
            const auto& f = kept[i];
            ASSERT_TRUE(f.buffer);
            EXPECT_EQ(f.order, FramePixels::Order::BGRA);
            // Equal indices also prove that no frame was dropped at the start: the first frame
            // received must carry the number of the first one drawn.
            EXPECT_EQ(f.frame, drawn[i]) << "in order, stamped with the frame it was drawn in";
            EXPECT_GT(f.delay, 0.0);
            // The image is anchored from half height to the top, so it covers rows 0 to 99 of 200.
            // Row 20 is therefore green and row 180 shows the camera's orange; an upside-down
            // picture would swap them.
            EXPECT_TRUE(PublishedPixel::At(f, 160, 20).Near({0x20, 0xC0, 0x40}, 3)) << "top";
            EXPECT_TRUE(PublishedPixel::At(f, 160, 180).Near({0xE0, 0x60, 0x20}, 3)) << "bottom";
        }
        Resources::SetRoot("content");
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
