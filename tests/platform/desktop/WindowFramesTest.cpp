// What the window loop spends on a frame: it keeps to the display's refresh on
// its clock, sleeping rather than spinning, and a screen where nothing changed
// is not drawn or presented again, while any change, a window that lost its
// picture or a frame listener still get a whole frame. On the virtual clock and
// SDL's dummy video driver (a window with a software renderer).
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/WindowInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FrameListeners.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <vector>

using namespace Okavel;

namespace {
struct VirtualClock {
    double now = 0;
    std::vector<double> sleeps;
    FramePacer Pacer(double hz) {
        return FramePacer(hz, [this] { return now; }, [this](double s) {
            sleeps.push_back(s);
            now += s;
        });
    }
};
} // namespace

TEST(FramePacer, FramesStartOnePeriodApartAndALateFrameBringsNoBurst) {
    struct Case {
        int reportedHz;
        double period;
    };
    for (Case c : {Case{60, 1.0 / 60}, Case{0, 1.0 / 60}, Case{-1, 1.0 / 60}, Case{144, 1.0 / 144}}) {
        SCOPED_TRACE(c.reportedHz);
        VirtualClock clock;
        FramePacer pacer = clock.Pacer(c.reportedHz);
        EXPECT_DOUBLE_EQ(pacer.period(), c.period);
        // Work that takes a fifth of a period: the rest is one sleep, to the frame's due time.
        std::vector<double> starts;
        for (int i = 0; i < 5; ++i) {
            starts.push_back(clock.now);
            clock.now += c.period / 5;
            pacer.WaitForNextFrame();
        }
        ASSERT_EQ(clock.sleeps.size(), 5u);
        for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], c.period, 1e-12);
        // A stall of three periods: the next frame starts at once, and the one after it a
        // whole period later, not in a rush to make up for the frames missed.
        clock.sleeps.clear();
        double stalled = clock.now;
        clock.now += 3 * c.period;
        pacer.WaitForNextFrame();
        EXPECT_TRUE(clock.sleeps.empty());
        EXPECT_DOUBLE_EQ(clock.now, stalled + 3 * c.period);
        double start = clock.now;
        pacer.WaitForNextFrame();
        EXPECT_NEAR(clock.now - start, c.period, 1e-12);
    }
}

TEST(FramePacer, UnknownDisplayMeansSixtyHertz) {
    EXPECT_DOUBLE_EQ(FramePacer::RefreshRateOf(nullptr), 60);
}

struct WindowFrames : ::testing::Test {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    WindowFrames() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        TTF_Init();
        window = SDL_CreateWindow("frames", 0, 0, 320, 200, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        Screen::SetSize(320, 200);
    }
    ~WindowFrames() override {
        FrameListeners::Reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_Quit();
    }
};

TEST_F(WindowFrames, AStillScreenIsNotDrawnAgainButEveryChangeIs) {
    ASSERT_TRUE(renderer) << SDL_GetError();
    std::vector<bool> drawn;
    {
        Engine engine;
        auto* canvas = engine.CreateObject("Canvas");
        canvas->ReplaceTransform<RectTransform>();
        canvas->AddComponent<Canvas>();
        auto* panel = engine.CreateObject("Panel");
        auto* rt = panel->ReplaceTransform<RectTransform>();
        panel->SetParent(canvas, false);
        rt->SetSizeDelta({100, 60});
        auto* image = panel->AddComponent<Image>();
        SceneRenderer scene(renderer);
        auto frame = [&] {
            engine.Step(1.0 / 60);
            drawn.push_back(scene.Render());
        };
        frame(); // the first picture
        frame(); // nothing moved
        frame();
        image->color = {1, 0, 0, 1};
        frame(); // a colour changed
        frame();
        rt->SetAnchoredPosition({30, 0});
        frame(); // moved
        frame();
        scene.RedrawWhole();
        frame(); // the window was uncovered
        frame();
        int id = FrameListeners::Add([](const FramePixels&) {});
        frame(); // a recorder reads every frame back
        frame();
        FrameListeners::Remove(id);
        frame();
    }
    EXPECT_EQ(drawn, (std::vector<bool>{true, false, false, true, false, true, false, true, false, true, true,
                                        false}));
}

TEST_F(WindowFrames, AnUncoveredOrResizedWindowAsksForItsPictureAgain) {
    ASSERT_TRUE(renderer) << SDL_GetError();
    struct Case {
        Uint8 event;
        bool lost;
    };
    for (Case c : {Case{SDL_WINDOWEVENT_EXPOSED, true}, Case{SDL_WINDOWEVENT_SIZE_CHANGED, true},
                   Case{SDL_WINDOWEVENT_RESTORED, true}, Case{SDL_WINDOWEVENT_FOCUS_GAINED, false},
                   Case{SDL_WINDOWEVENT_MOVED, false}}) {
        SCOPED_TRACE(static_cast<int>(c.event));
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.event;
        SDL_PushEvent(&e);
        bool lost = false;
        EXPECT_TRUE(WindowInput::Pump(320, 200, 320, 200, &lost));
        EXPECT_EQ(lost, c.lost);
    }
}
