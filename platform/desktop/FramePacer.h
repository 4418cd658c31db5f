#pragma once
// Keeps the window loop to the display's refresh, whether or not the driver
// honours vsync: each frame starts one refresh period after the one before,
// and the loop sleeps until then (a software OpenGL without vsync would
// otherwise draw as fast as it can and heat the device for nothing). A frame
// that ran late starts the next period from now instead of running the missed
// frames back to back. The clock and the sleep are given, so that tests pace on
// the virtual clock.
#include <functional>

struct SDL_Window;

namespace Okavel {

class FramePacer {
public:
    using Now = std::function<double()>;          // seconds, steadily rising
    using Sleep = std::function<void(double)>;    // at least this many seconds

    FramePacer(double refreshHz, Now now, Sleep sleep);
    // On the wall clock and the thread's own sleep.
    explicit FramePacer(double refreshHz);

    // Sleeps until the next frame is due; the frame starts on return.
    void WaitForNextFrame();
    double period() const { return _period; }

    // The refresh of the display the window is on; 60 when it cannot be known.
    static double RefreshRateOf(SDL_Window* window);
    static double RefreshRateOrDefault(int reportedHz);

private:
    double _period;
    Now _now;
    Sleep _sleep;
    double _frameStart;
};

} // namespace Okavel
