#include "platform/desktop/FramePacer.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace Okavel {

namespace {
constexpr double unknownRefreshHz = 60;

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
} // namespace

FramePacer::FramePacer(double refreshHz, Now now, Sleep sleep)
    : _period(1.0 / RefreshRateOrDefault(static_cast<int>(refreshHz))), _now(std::move(now)),
      _sleep(std::move(sleep)), _frameStart(_now()) {}

FramePacer::FramePacer(double refreshHz) : FramePacer(refreshHz, WallSeconds, SleepSeconds) {}

void FramePacer::WaitForNextFrame() {
    double due = _frameStart + _period;
    double now = _now();
    if (now >= due) {
        _frameStart = now;
        return;
    }
    _sleep(due - now);
    _frameStart = due;
}

double FramePacer::RefreshRateOrDefault(int reportedHz) {
    return reportedHz > 0 ? reportedHz : unknownRefreshHz;
}

double FramePacer::RefreshRateOf(SDL_Window* window) {
    if (!window) return unknownRefreshHz;
    int display = SDL_GetWindowDisplayIndex(window);
    SDL_DisplayMode mode{};
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return unknownRefreshHz;
    return RefreshRateOrDefault(mode.refresh_rate);
}

} // namespace Okavel
