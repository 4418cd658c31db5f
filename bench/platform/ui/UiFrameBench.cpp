// Off-screen frames of the game screen's load: a 7 x 7 grid of cells with
// letters and 150 more UI elements (pictures, fill bars, labels, a Chinese
// title), drawn by the SDL software renderer at 1280 x 720. "fps" is frames
// per second of engine step + layout + drawing; the step-only case shows what
// the UI layer costs without drawing. "DirectDrawing" is the renderer drawing
// every quad straight from its source each frame (scaled and tinted anew), as
// the first design did; the default keeps ready copies of what holds still.
// The last lines give the ratio of the two and the frame budget. Goal: five
// times the first design, and well above 60 fps.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

using namespace Okavel;

namespace {

RectTransform* Make(Engine& engine, const std::string& name, GameObject* parent, Vector2 size, Vector2 at) {
    auto* o = engine.CreateObject(name);
    auto* rt = o->ReplaceTransform<RectTransform>();
    if (parent) o->SetParent(parent, false);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
}

void BuildGameScreen(Engine& engine) {
    auto tile = std::make_shared<Texture2D>(64, 64);
    auto sprite = Sprite::Create(tile);
    auto* canvasRect = Make(engine, "Canvas", nullptr, {1280, 720}, {});
    auto* canvas = canvasRect->gameObject()->AddComponent<Canvas>();
    canvas->referenceResolution = {1280, 720};
    GameObject* root = canvasRect->gameObject();
    Make(engine, "Background", root, {1280, 720}, {})->gameObject()->AddComponent<Image>()->color = {
        0.95f, 0.92f, 0.86f};
    auto* grid = Make(engine, "Grid", root, {700, 500}, {0, -60});
    float s = 500.0f / 7;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            auto* cell = Make(engine, "GridCell-" + std::to_string(c + 7 * r), grid->gameObject(), {s, s},
                              {s * c - 3 * s, 3 * s - s * r});
            auto* image = cell->gameObject()->AddComponent<Image>();
            image->sprite = sprite;
            image->color = (r + c) % 2 ? Color{0.8f, 0.9f, 1} : Color{0.7f, 0.8f, 1};
            cell->gameObject()->AddComponent<BoxCollider2D>()->size = {s, s};
            auto* letter =
                Make(engine, "Value", cell->gameObject(), {s, s}, {})->gameObject()->AddComponent<Text>();
            letter->text = std::string(1, static_cast<char>('A' + (r * 7 + c) % 26));
            letter->fontSize = 40;
            letter->alignment = TextAnchor::MiddleCenter;
            letter->color = Color::Black();
        }
    auto* title = Make(engine, "Title", root, {800, 60}, {0, 320})->gameObject()->AddComponent<Text>();
    title->text = "第 3 關 <color=grey>找出單字</color>";
    title->fontSize = 40;
    title->alignment = TextAnchor::MiddleCenter;
    // 150 more: targets, boosters, stars, fill bars and their labels.
    for (int i = 0; i < 150; ++i) {
        float x = -600 + (i % 15) * 80, y = (i / 15 < 5 ? 280 - (i / 15) * 8 : -340 + (i / 15 - 5) * 8);
        auto* rt = Make(engine, "Element-" + std::to_string(i), root, {60, 30}, {x, y});
        switch (i % 3) {
        case 0: {
            auto* image = rt->gameObject()->AddComponent<Image>();
            image->sprite = sprite;
            rt->gameObject()->AddComponent<Button>();
            break;
        }
        case 1: {
            auto* fill = rt->gameObject()->AddComponent<Image>();
            fill->type = Image::Type::Filled;
            fill->fillMethod = i % 2 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal;
            fill->fillAmount = 0.6f;
            fill->color = {0.9f, 0.5f, 0.2f};
            break;
        }
        default: {
            auto* label = rt->gameObject()->AddComponent<Text>();
            label->text = std::to_string(i);
            label->fontSize = 18;
            label->color = Color::Black();
        }
        }
    }
}

// Frames per second of wall time and of this process's processor time (the
// second holds when the machine is shared with other work).
double measuredFps[2] = {0, 0};
double measuredCpuFps[2] = {0, 0};

void DrawFrames(benchmark::State& state, SceneRenderer::Options options, double& fps, double& cpuFps) {
    TTF_Init();
    Screen::SetSize(1280, 720);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        Engine engine;
        BuildGameScreen(engine);
        SceneRenderer scene(renderer, options);
        for (int warm = 0; warm < 3; ++warm) { // labels laid out, ready copies made
            engine.Step(1.0 / 60);
            scene.Render();
        }
        auto start = std::chrono::steady_clock::now();
        std::clock_t cpuStart = std::clock();
        for (auto _ : state) {
            engine.Step(1.0 / 60);
            scene.Render();
            benchmark::DoNotOptimize(surface->pixels);
        }
        std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        fps = spent.count() > 0 ? static_cast<double>(state.iterations()) / spent.count() : 0;
        double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        cpuFps = cpu > 0 ? static_cast<double>(state.iterations()) / cpu : 0;
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
}

void DirectDrawing(benchmark::State& state) {
    SceneRenderer::Options direct;
    direct.keepScaledCopies = false;
    DrawFrames(state, direct, measuredFps[0], measuredCpuFps[0]);
}
BENCHMARK(DirectDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

void OffscreenFrame(benchmark::State& state) {
    DrawFrames(state, {}, measuredFps[1], measuredCpuFps[1]);
}
BENCHMARK(OffscreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void StepWithoutDrawing(benchmark::State& state) {
    Screen::SetSize(1280, 720);
    Engine engine;
    BuildGameScreen(engine);
    engine.Step(1.0 / 60);
    for (auto _ : state)
        engine.Step(1.0 / 60);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(StepWithoutDrawing)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (measuredFps[0] > 0 && measuredFps[1] > 0) {
        std::printf(
            "game screen at 1280 x 720: %.0f fps (%.2f ms a frame, %.1f%% of a 60 Hz frame), %.2fx the "
            "first design's %.0f fps\n",
            measuredFps[1], 1000 / measuredFps[1], 100 * 60 / measuredFps[1], measuredFps[1] / measuredFps[0],
            measuredFps[0]);
        if (measuredCpuFps[0] > 0 && measuredCpuFps[1] > 0)
            std::printf("by processor time: %.0f fps (%.2f ms a frame), %.2fx the first design's %.0f fps\n",
                        measuredCpuFps[1], 1000 / measuredCpuFps[1], measuredCpuFps[1] / measuredCpuFps[0],
                        measuredCpuFps[0]);
    }
    return 0;
}
