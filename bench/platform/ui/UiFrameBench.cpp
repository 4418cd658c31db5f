// Off-screen frames of the game screen's load: a 7 x 7 grid of cells with
// letters and 150 more UI elements (pictures, fill bars, labels, a Chinese
// title), drawn by the SDL software renderer at 1280 x 720. "fps" is frames
// per second of engine step + layout + drawing; the step-only case shows what
// the UI layer costs without drawing.
//
// Each screen is drawn three ways in the same run:
//   Changes        the renderer as shipped: only what changed is drawn again;
//   WholeFrames    the previous design: every frame drawn whole (ready copies
//                  of scaled and tinted quads kept);
//   DirectDrawing  every frame drawn whole, every quad from its source.
// "Still" is the screen as it stands (nothing moves: the benchmark of the
// first measurements); "Ticking" is the same screen while a level runs: the
// time bar shrinks and its label counts every frame, and a target cell pulses.
// The last lines give the ratios and the frame budget. Goal: five times the
// first design (93 fps when first measured), and well above 60 fps; the first
// design itself is measured beside this one by first_design.sh.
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

struct Ticking {
    Image* timeBar = nullptr;
    Text* timeLabel = nullptr;
    RectTransform* target = nullptr;
    int frame = 0;
    void Tick() {
        if (!timeBar) return;
        ++frame;
        timeBar->fillAmount = 1.0f - static_cast<float>(frame % 600) / 600;
        timeLabel->text = std::to_string(60 - frame % 600 / 10);
        float pulse = 1.0f + 0.1f * static_cast<float>(frame % 30) / 30;
        target->localScale = {pulse, pulse, 1};
    }
};

Ticking BuildGameScreen(Engine& engine) {
    Ticking ticking;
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
            if (r == 2 && c == 4) ticking.target = cell;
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
    auto* bar = Make(engine, "TimeBar", root, {400, 24}, {300, 250})->gameObject()->AddComponent<Image>();
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->color = {0.3f, 0.7f, 0.4f};
    ticking.timeBar = bar;
    ticking.timeLabel = Make(engine, "Time", root, {80, 30}, {540, 250})->gameObject()->AddComponent<Text>();
    ticking.timeLabel->text = "60";
    ticking.timeLabel->fontSize = 24;
    ticking.timeLabel->color = Color::Black();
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
    return ticking;
}

// Frames per second of wall time and of this process's processor time (the
// second holds when the machine is shared with other work), per case.
struct Figure {
    double fps = 0, cpuFps = 0;
};
enum Way { Changes, WholeFrames, DirectDrawing };
Figure figures[2][3]; // [ticking][way]

void DrawFrames(benchmark::State& state, bool tick, Way way) {
    SceneRenderer::Options options;
    options.redrawOnlyChanges = way == Changes;
    options.keepScaledCopies = way != DirectDrawing;
    TTF_Init();
    Screen::SetSize(1280, 720);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        Engine engine;
        Ticking ticking = BuildGameScreen(engine);
        if (!tick) ticking = {};
        SceneRenderer scene(renderer, options);
        for (int warm = 0; warm < 3; ++warm) { // labels laid out, ready copies made
            ticking.Tick();
            engine.Step(1.0 / 60);
            scene.Render();
        }
        long long redrawn = 0;
        auto start = std::chrono::steady_clock::now();
        std::clock_t cpuStart = std::clock();
        for (auto _ : state) {
            ticking.Tick();
            engine.Step(1.0 / 60);
            scene.Render();
            redrawn += scene.redrawnArea();
            benchmark::DoNotOptimize(surface->pixels);
        }
        std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        double frames = static_cast<double>(state.iterations());
        Figure& f = figures[tick][way];
        f.fps = spent.count() > 0 ? frames / spent.count() : 0;
        f.cpuFps = cpu > 0 ? frames / cpu : 0;
        state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
        state.counters["redrawn%"] =
            frames > 0 ? 100.0 * static_cast<double>(redrawn) / frames / (1280 * 720) : 0;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
}

void Still_DirectDrawing(benchmark::State& state) {
    DrawFrames(state, false, DirectDrawing);
}
void Still_WholeFrames(benchmark::State& state) {
    DrawFrames(state, false, WholeFrames);
}
void Still_Changes(benchmark::State& state) {
    DrawFrames(state, false, Changes);
}
void Ticking_DirectDrawing(benchmark::State& state) {
    DrawFrames(state, true, DirectDrawing);
}
void Ticking_WholeFrames(benchmark::State& state) {
    DrawFrames(state, true, WholeFrames);
}
void Ticking_Changes(benchmark::State& state) {
    DrawFrames(state, true, Changes);
}
BENCHMARK(Still_DirectDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Still_WholeFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Still_Changes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Ticking_DirectDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Ticking_WholeFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Ticking_Changes)->Unit(benchmark::kMillisecond)->UseRealTime();

void StepWithoutDrawing(benchmark::State& state) {
    Screen::SetSize(1280, 720);
    Engine engine;
    BuildGameScreen(engine);
    engine.Step(1.0 / 60);
    for (auto _ : state)
        engine.Step(1.0 / 60);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel("goal <= 25 us a step");
}
BENCHMARK(StepWithoutDrawing)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Report(const char* screen, const Figure (&f)[3]) {
    if (f[Changes].fps <= 0 || f[WholeFrames].fps <= 0 || f[DirectDrawing].fps <= 0) return;
    std::printf("%s: %.0f fps (%.2f ms a frame, %.1f%% of a 60 Hz frame, %.2fx the 93 fps first measured); "
                "%.2fx the previous design's %.0f fps (whole frames), %.2fx drawing directly's %.0f fps\n",
                screen, f[Changes].fps, 1000 / f[Changes].fps, 100 * 60 / f[Changes].fps, f[Changes].fps / 93,
                f[Changes].fps / f[WholeFrames].fps, f[WholeFrames].fps,
                f[Changes].fps / f[DirectDrawing].fps, f[DirectDrawing].fps);
    if (f[Changes].cpuFps > 0 && f[WholeFrames].cpuFps > 0)
        std::printf("  by processor time: %.0f fps, %.2fx whole frames' %.0f fps\n", f[Changes].cpuFps,
                    f[Changes].cpuFps / f[WholeFrames].cpuFps, f[WholeFrames].cpuFps);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Report("game screen at 1280 x 720, still", figures[0]);
    Report("game screen at 1280 x 720, ticking", figures[1]);
    return 0;
}
