// How long a child waits after tapping a card on the home screen: from the tap
// to the new screen's first complete frame (its scene loaded, its pictures and
// labels drawn), for every card, on the release build. Frames run on the
// virtual clock as fast as they can be made, so a fade's own length does not
// count, only the work of the frames it takes. Each screen is opened once cold
// (its assets not loaded yet) and then a few times more (the median).
// Goal: at most 150 ms for every screen.
//
//   bench_screen_switch [rounds [card]]
#include "app/home/AppFolders.h"
#include "app/shell/ShellSettings.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/media/VideoPlayer.h"
#include "platform/services/Device.h"
#include "platform/services/HeadlessDevice.h"
#include "platform/services/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Okavel;
namespace fs = std::filesystem;

namespace {

constexpr int width = 1280, height = 800;
constexpr double frame = 1.0 / 60, goalMilliseconds = 150;

const char* cards[] = {"Book", "Pinyin", "Songs", "Videos", "PictureShow", "Recorder", "Speech", "WordGame", "Parent"};

// The middle of the object's rectangle, in screen pixels; false when it is not on a canvas.
bool ScreenPoint(Engine& engine, const std::string& path, Vector2& at) {
    GameObject* target = engine.Find(path);
    auto* rect = target ? dynamic_cast<RectTransform*>(target->transform()) : nullptr;
    Canvas* canvas = nullptr;
    for (Transform* t = rect; t && !canvas; t = t->parent())
        canvas = t->gameObject()->GetComponent<Canvas>();
    if (!rect || !canvas) return false;
    const auto corners = rect->GetWorldCorners();
    at = canvas->WorldToScreen({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0});
    return true;
}

// Milliseconds from the tap on the card to the first frame drawn after the
// scene changed; negative when the screen did not change within ten seconds.
double SwitchMilliseconds(Engine& engine, SceneRenderer& renderer, const std::string& card) {
    if (!engine.LoadSceneNow("Home")) return -1;
    // The home screen settles (its routines end, or two seconds pass).
    for (int i = 0; i < 120 && engine.RunningRoutineCount() > 0; ++i) engine.Step(frame);
    engine.Step(frame);
    renderer.Render();
    Vector2 at;
    if (!ScreenPoint(engine, "Canvas/Cards/" + card, at) && !ScreenPoint(engine, "Canvas/" + card, at)) return -1;
    const std::string home = engine.ActiveScene().name;
    const long long homeLoad = engine.ActiveScene().buildIndex;
    const auto start = std::chrono::steady_clock::now();
    Input::PressPointer(at);
    engine.Step(frame);
    renderer.Render();
    Input::ReleasePointer(at);
    for (int i = 0; i < 600; ++i) {
        engine.Step(frame);
        renderer.Render();
        if (engine.ActiveScene().buildIndex != homeLoad)
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    (void)home;
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const fs::path content = AppFolders::FindContent(fs::path(argv[0]));
    const fs::path folder = fs::temp_directory_path() / ("okavel-switch-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    Device::SetCurrent(std::make_unique<HeadlessDevice>(folder, content / "app"));
    KeyValueStore::SetDefault(std::make_unique<KeyValueStore>(folder / "prefs.sqlite"));
    ShellSettings::SetCurrent(ShellSettings::Read(AppFolders::SettingsFile(content)));
    VideoPlayer::SetDecoding(true);
    Screen::SetSize(width, height);
    TTF_Init();
    std::printf("bench_screen_switch: tap on a home card to the new screen's first complete frame, %dx%d, "
                "goal <= %.0f ms\n",
                width, height, goalMilliseconds);
    std::printf("%-12s %-14s %10s %12s   goal\n", "card", "screen", "cold ms", "median ms");
    int unmet = 0;
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        Engine engine;
        engine.SetContentRoot(content);
        Resources::SetRoot(content);
        Resources::SetSharedRoot(content / "app");
        std::vector<fs::path> areas = AppFolders::Areas(content);
        engine.SetSceneAreas(areas);
        {
            SceneRenderer renderer(sdl);
            for (const char* card : cards) {
                if (argc > 2 && std::string(argv[2]) != card) continue;
                double cold = SwitchMilliseconds(engine, renderer, card);
                std::string screen = engine.ActiveScene().name;
                std::vector<double> warm;
                for (int r = 1; r < rounds && cold >= 0; ++r) warm.push_back(SwitchMilliseconds(engine, renderer, card));
                std::sort(warm.begin(), warm.end());
                double median = warm.empty() ? cold : warm[warm.size() / 2];
                if (cold < 0) {
                    std::printf("%-12s did not open a screen\n", card);
                    ++unmet;
                    continue;
                }
                bool met = cold <= goalMilliseconds && median <= goalMilliseconds;
                if (!met) ++unmet;
                std::printf("%-12s %-14s %10.1f %12.1f   %s\n", card, screen.c_str(), cold, median,
                            met ? "met" : "NOT MET");
                std::fflush(stdout);
            }
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    TTF_Quit();
    KeyValueStore::SetDefault(nullptr);
    Device::SetCurrent(nullptr);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return unmet == 0 ? 0 : 1;
}
