#include "platform/desktop/DesktopRunner.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/WindowInput.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SystemCursor.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace Okavel {

namespace {
constexpr double frameStep = 1.0 / 60;

// Starts only the SDL parts a run needs and stops only those, so that the sound
// card or microphone the program opened around the runner keep working.
struct SdlSession {
    bool ok = false;
    Uint32 flags;
    bool startedFonts = false;
    explicit SdlSession(Uint32 wanted) : flags(wanted) {
        ok = SDL_InitSubSystem(flags) == 0;
        if (ok && !TTF_WasInit()) ok = startedFonts = TTF_Init() == 0;
        if (!ok) Log::Error(std::string("SDL could not start: ") + SDL_GetError());
    }
    ~SdlSession() {
        if (startedFonts) TTF_Quit();
        IMG_Quit();
        if (flags) SDL_QuitSubSystem(flags);
    }
};

bool OpenScene(Engine& engine, const DesktopOptions& o) {
    engine.SetContentRoot(o.content);
    Resources::SetRoot(o.content);
    Resources::SetSharedRoot(o.sharedContent);
    engine.SetSceneAreas({o.areas.begin(), o.areas.end()});
    Screen::SetSize(o.width, o.height);
    // The engine has said why, in one line.
    return engine.LoadSceneNow(o.scene);
}

int RunOffscreen(const DesktopOptions& o) {
    SdlSession sdl(0);
    if (!sdl.ok) return 1;
    Engine engine;
    if (!OpenScene(engine, o)) return 1;
    for (int i = 0; i < o.frames && !engine.QuitRequested(); ++i)
        engine.Step(frameStep);
    if (!RenderToPng(o.width, o.height, o.screenshot)) return 1;
    Log::Info("Screenshot of scene '" + o.scene + "' after " + std::to_string(o.frames) +
              " frames: " + o.screenshot);
    return 0;
}

int RunWindow(const DesktopOptions& o, WindowLoopCounts* counts) {
    SdlSession sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!sdl.ok) return 1;
    SDL_Window* window = SDL_CreateWindow("Okavel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                          o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("No window: ") + SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(std::string("No renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    int code = 0;
    {
        Engine engine;
        if (!OpenScene(engine, o)) code = 1;
        SceneRenderer scene(renderer);
        FramePacer pacer(FramePacer::RefreshRateOf(window));
        WindowLoopCounts unwatched;
        WindowLoopCounts& done = counts ? *counts : unwatched;
        Uint64 last = SDL_GetPerformanceCounter();
        bool running = code == 0;
        for (long long frame = 0; running && (o.frames < 0 || frame < o.frames); ++frame) {
            int ww = 1, wh = 1, rw = 1, rh = 1;
            SDL_GetWindowSize(window, &ww, &wh);
            SDL_GetRendererOutputSize(renderer, &rw, &rh);
            Screen::SetSize(rw, rh);
            bool pictureLost = false;
            running = WindowInput::Pump(ww, wh, rw, rh, &pictureLost);
            if (!running) break;
            if (pictureLost) scene.RedrawWhole();
            Uint64 now = SDL_GetPerformanceCounter();
            double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
            last = now;
            // A stall (a dragged window, a breakpoint) must not fling bodies across the screen.
            engine.Step(std::clamp(dt, 0.0, 0.1));
            if (engine.QuitRequested()) break;
            SDL_ShowCursor(SystemCursor::visible() ? SDL_ENABLE : SDL_DISABLE);
            ++done.frames;
            // A still screen presents nothing: the picture on show is this frame's.
            if (scene.Render()) {
                SDL_RenderPresent(renderer);
                ++done.presented;
            }
            pacer.WaitForNextFrame();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return code;
}
} // namespace

bool RenderToPng(int width, int height, const std::filesystem::path& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("No off-screen surface: ") + SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    bool ok = renderer != nullptr;
    if (renderer) {
        {
            SceneRenderer scene(renderer);
            scene.Render();
        }
        SDL_RenderPresent(renderer);
        SDL_DestroyRenderer(renderer);
        std::filesystem::path temporary = file;
        temporary += ".part";
        ok = IMG_SavePNG(surface, temporary.string().c_str()) == 0;
        std::error_code ec;
        if (ok) std::filesystem::rename(temporary, file, ec);
        if (!ok || ec) {
            Log::Error("The screenshot could not be written to " + file.string() + ": " +
                       (ec ? ec.message() : std::string(IMG_GetError())));
            std::filesystem::remove(temporary, ec);
            ok = false;
        }
    } else {
        Log::Error(std::string("No software renderer: ") + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

int RunDesktop(const DesktopOptions& options, WindowLoopCounts* counts) {
    [[maybe_unused]] static const bool logging = [] {
        Log::AddStandardErrorSink();
        return true;
    }();
    return options.screenshot.empty() ? RunWindow(options, counts) : RunOffscreen(options);
}

int RunDesktop(int argc, char** argv) {
    std::string error;
    auto options = DesktopOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "okavel: %s\n%s\n", error.c_str(), DesktopOptions::Usage());
        return 2;
    }
    return RunDesktop(*options);
}

} // namespace Okavel
