// A window's frames as a recorder receives them: in the window's own pixel
// order (nothing converted on the main thread) and in a buffer the listener
// may keep, which the renderer does not write again while it is held. Runs on
// SDL's dummy video driver: a real window renderer, no display needed.
#include "PublishedPixel.h"
#include "tests/support/TemporaryFolder.h"

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/desktop/FrameReadback.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/FrameListeners.h"
#include "platform/ui/Screen.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>

using namespace Okavel;

using Okavel::Testing::PublishedPixel;

TEST(FrameReadback, AWindowsFramesComeInItsOwnOrderInBuffersThatListenersMayKeep) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // SDL chooses its video driver while this subsystem starts, so the environment variable has to
    // be set before this call.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    TTF_Init();
    SDL_Window* window = SDL_CreateWindow("readback", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(renderer) << SDL_GetError();
    {
        // The inner block makes the engine and the scene renderer go out of scope before the SDL
        // renderer and window they depend on are destroyed.
        Okavel::Testing::TemporaryFolder root("okavel-readback");
        std::filesystem::create_directories(root.Path() / "scenes");
        std::ofstream(root.Path() / "scenes" / "Plain.json") << R"({ "objects": [ { "name": "Main Camera",
            "tag": "MainCamera", "components": [ { "type": "Camera", "backgroundColor": "#E06020" } ] } ] })";
        Resources::SetRoot(root.Path());
        Engine engine;
        engine.SetContentRoot(root.Path());
        Screen::SetSize(320, 200);
        ASSERT_TRUE(engine.LoadSceneNow("Plain"));
        engine.Step(1.0 / 60);

        const auto layout = FrameReadback::LayoutFor(renderer);
        const Uint32 native = SDL_GetWindowPixelFormat(window);
        // Both formats lie in memory as blue, green, red, alpha on a little-endian machine, hence
        // BGRA. For another window format the exact layout is not checked.
        if (native == SDL_PIXELFORMAT_XRGB8888 || native == SDL_PIXELFORMAT_ARGB8888) {
            EXPECT_EQ(layout.format, native) << "read as the window is: a copy, not a conversion";
            EXPECT_EQ(layout.order, FramePixels::Order::BGRA);
        }
        std::vector<FramePixels> kept;
        // The listener stores a copy of the frame description, which holds on to its buffer. It
        // captures the local vector by reference, so it is removed before that vector goes away.
        int id = FrameListeners::Add([&](const FramePixels& f) { kept.push_back(f); });
        SceneRenderer scene(renderer);
        scene.Render();
        // The colour changes between the two renders without an engine step. If the second frame
        // reused the first one's buffer, the first would show the new colour too.
        Camera::main()->backgroundColor = Color(0.1f, 0.5f, 0.9f, 1);
        scene.Render();
        FrameListeners::Remove(id);

        ASSERT_EQ(kept.size(), 2u);
        for (const auto& f : kept) {
            ASSERT_TRUE(f.buffer) << "a listener may keep the frame";
            EXPECT_EQ(f.order, layout.order);
            EXPECT_EQ(f.width, 320);
        }
        EXPECT_NE(kept[0].buffer, kept[1].buffer) << "a held buffer is not drawn into again";
        // The expected bytes are the scene's #E06020 in red, green, blue order, whatever order the
        // buffer uses.
        EXPECT_TRUE(PublishedPixel::At(kept[0], 10, 10).Near({0xE0, 0x60, 0x20}, 2));
        // Each channel times 255, rounded: 0.1 gives 25.5 and so 26, 0.5 gives 128, 0.9 gives 230.
        // The tolerance of 2 absorbs rounding.
        EXPECT_TRUE(PublishedPixel::At(kept[1], 160, 100).Near({26, 128, 230}, 2));
        // The resource root is shared by the whole process, so it is put back before the temporary
        // folder disappears.
        Resources::SetRoot("content");
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
