// Cost of one frame of the loop itself: 1 000 objects with one idle component
// each, and 100 routines that wake every frame. Goals (printed beside each
// figure): 1 000 idle objects at most 8 µs a frame, the routines under 50 µs.
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

using namespace Okavel;

namespace {
class Idle : public Component {
protected:
    void Update() override { benchmark::DoNotOptimize(this); }
};

Routine EveryFrame(long long* ticks) {
    for (;;) {
        ++*ticks;
        co_await Wait::NextFrame();
    }
}

void ThousandIdleObjects(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) engine.CreateObject("o")->AddComponent<Idle>();
    engine.Step(0.016);
    for (auto _ : state) engine.Step(0.016);
    state.SetLabel("goal <= 8 us a frame");
}
BENCHMARK(ThousandIdleObjects);

void HundredRoutines(benchmark::State& state) {
    Engine engine;
    long long ticks = 0;
    auto* owner = engine.CreateObject("owner")->AddComponent<Idle>();
    for (int i = 0; i < 100; ++i) owner->StartCoroutine(EveryFrame(&ticks));
    engine.Step(0.016);
    for (auto _ : state) engine.Step(0.016);
    benchmark::DoNotOptimize(ticks);
    state.SetLabel("goal < 50 us a frame");
}
BENCHMARK(HundredRoutines);

void WaitsForSecondsOnTheClock(benchmark::State& state) {
    Engine engine;
    auto* owner = engine.CreateObject("owner")->AddComponent<Idle>();
    for (int i = 0; i < 100; ++i)
        owner->StartCoroutine([]() -> Routine {
            for (;;) co_await Wait::Seconds(0.05);
        }());
    for (auto _ : state) engine.Step(0.016);
    state.SetLabel("goal < 50 us a frame");
}
BENCHMARK(WaitsForSecondsOnTheClock);
} // namespace

BENCHMARK_MAIN();
