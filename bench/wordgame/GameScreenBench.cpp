// The shipped game screen under load, in one run:
//   frames per second while a finger drags across the grid (engine step, the
//   pointer's ray casts and highlight, layout and the SDL software renderer
//   drawing 1280 x 720 off screen), beside the same screen standing still;
//   each frame is drawn twice, by the renderer as shipped (only what changed)
//   and by one drawing every frame whole (the previous design), each on its
//   own surface, so that both figures are of the very same frames;
//   and the time to set up a level of 10 x 10 cells, beside 7 x 7.
// Goals: 300 frames per second while dragging, the engine's step at most 25 µs
// a frame, a 10 x 10 level in under 2 ms.
//
//   okavel_wordgame_screen_bench [frames]
#include "wordgame/game/GameManager.h"
#include "wordgame/game/MissionsManager.h"
#include "wordgame/utility/CommonUtil.h"
#include "wordgame/utility/DataManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/services/Device.h"
#include "platform/services/HeadlessDevice.h"
#include "platform/services/KeyValueStore.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Brightwell::Quorrel;
namespace fs = std::filesystem;

namespace {

double Seconds(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// An off-screen target with its own renderer.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

struct Rates {
    double shipped = 0, whole = 0; // frames per second of step + draw
    double stepMicroseconds = 0;   // the engine's step alone, a frame
};

// The pointer moved by the given callback, the engine stepped, and the frame
// drawn by both renderers, each timed on its own.
Rates FramesPerSecond(Okavel::Engine& engine, Okavel::SceneRenderer& shipped, Okavel::SceneRenderer& whole,
                      int frames, const std::function<void(int)>& pointer) {
    double step = 0, drawShipped = 0, drawWhole = 0;
    for (int i = 0; i < frames; ++i) {
        step += Seconds([&] {
            pointer(i);
            engine.Step(1.0 / 60);
        });
        drawShipped += Seconds([&] { shipped.Render(); });
        drawWhole += Seconds([&] { whole.Render(); });
    }
    return {frames / (step + drawShipped), frames / (step + drawWhole), step * 1e6 / frames};
}

// Milliseconds per level set-up on a grid of the given size (the old grid's
// removal included). A frame runs between set-ups, untimed, as on screen, so
// the engine lets go of the old grid's objects as it does in play.
double SetUpMilliseconds(Okavel::Engine& engine, Game::GameManager& game, int size, int rounds) {
    Game::Mission* mission = Game::MissionsManager::instance->GetSelectedMission();
    mission->numberOfRows = mission->numberOfCols = size;
    game.numberOfRows = game.numberOfColumns = size;
    game.CreateNewLevel(); // warm-up
    engine.Step(1.0 / 60);
    double seconds = 0;
    for (int i = 0; i < rounds; ++i) {
        seconds += Seconds([&] { game.CreateNewLevel(); });
        engine.Step(1.0 / 60);
    }
    return seconds * 1000.0 / rounds;
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 600;
    const fs::path content = fs::path(OKAVEL_SOURCE_DIR) / "content" / "wordgame";
    const fs::path folder = fs::temp_directory_path() / ("okavel-screen-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    Okavel::Device::SetCurrent(std::make_unique<Okavel::HeadlessDevice>(folder));
    Okavel::KeyValueStore::SetDefault(std::make_unique<Okavel::KeyValueStore>(folder / "prefs.sqlite"));
    Okavel::Resources::SetRoot(content);
    Okavel::Screen::SetSize(1280, 720);
    TTF_Init();
    {
        Target shippedTarget, wholeTarget;
        Okavel::Engine engine;
        engine.SetContentRoot(content);
        Utility::CommonUtil::SeedRandom(7);
        if (!engine.LoadSceneNow("Game")) return 1;
        engine.Step(1.0 / 60);
        auto* game = Game::GameManager::instance;
        if (!game || game->gridCells.empty()) {
            std::fprintf(stderr, "the game screen did not start\n");
            return 1;
        }
        Okavel::SceneRenderer::Options everyFrameWhole;
        everyFrameWhole.redrawOnlyChanges = false;
        Okavel::SceneRenderer scene(shippedTarget.renderer), whole(wholeTarget.renderer, everyFrameWhole);
        scene.Render(); // labels are laid out once, then reused
        whole.Render();

        // A drag that sweeps the grid row by row, pressing once per sweep.
        Okavel::Camera* camera = Okavel::Camera::main();
        std::vector<Okavel::Vector2> path;
        for (const auto& cell : game->gridCells)
            path.push_back(camera->WorldToScreenPoint(cell->transform()->position()).xy());
        const Rates idle = FramesPerSecond(engine, scene, whole, frames, [](int) {});
        const Rates drag = FramesPerSecond(engine, scene, whole, frames, [&](int i) {
            const Okavel::Vector2 at = path[static_cast<size_t>(i) % path.size()];
            if (i % static_cast<int>(path.size()) == 0)
                Okavel::Input::PressPointer(at);
            else
                Okavel::Input::MovePointer(at);
        });
        Okavel::Input::ReleasePointer(path.back());
        engine.Step(1.0 / 60);

        const double seven = SetUpMilliseconds(engine, *game, 7, 200);
        const double ten = SetUpMilliseconds(engine, *game, 10, 200);

        std::printf("game screen, 1280 x 720 off screen, %d frames\n", frames);
        std::printf("  standing still   %8.1f fps   %.2f x whole frames' %.1f fps\n", idle.shipped,
                    idle.shipped / idle.whole, idle.whole);
        std::printf("  dragging a word  %8.1f fps   %.2f x whole frames' %.1f fps, %.2f x the goal of 300 "
                    "(%.2f ms a frame, %.0f%% of a 60 Hz frame)\n",
                    drag.shipped, drag.shipped / drag.whole, drag.whole, drag.shipped / 300.0,
                    1000 / drag.shipped, 100 * 60 / drag.shipped);
        std::printf("  engine step      %8.1f us still, %.1f us dragging (goal <= 25 us)\n", idle.stepMicroseconds,
                    drag.stepMicroseconds);
        std::printf("level set-up\n");
        std::printf("  7 x 7            %8.3f ms\n", seven);
        std::printf("  10 x 10          %8.3f ms   %.2f x 7 x 7, %.2f x the goal of 2 ms\n", ten, ten / seven,
                    ten / 2.0);
    }
    TTF_Quit();
    Okavel::KeyValueStore::SetDefault(nullptr);
    Okavel::Device::SetCurrent(nullptr);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
