// The app in a real window, one screen at a time, each in a fresh process:
// frames presented, processor time of the main thread and of the whole process
// (every thread: the OpenGL driver's, the sound card's) per second of wall
// time, and the process's peak resident memory. Screens left alone should cost
// next to nothing; the game screen, whose cells and pictures keep moving and
// whose timer runs while it waits, is measured untouched and while a finger
// drags across its grid.
// Goals: a still screen at most 3 % of one core for the whole process; the game
// screen while dragging at most 25 % of one core for the main thread at 60
// frames a second; peak memory at most 150 MB.
//
//   bench_window_frame [seconds]      (default 10 per screen)
#include "app/main/OkavelProgram.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int width = 1280, height = 800;
constexpr double warmUpSeconds = 2;
constexpr double stillProcessGoal = 0.03, dragMainGoal = 0.25, dragFpsGoal = 59, peakMegabytesGoal = 150;

struct Case {
    const char* name;
    const char* scene;
    bool drags;
};
const Case cases[] = {
    {"game, untouched", "Game", false},
    {"game, dragging", "Game", true},
    {"home, still", "Home", false},
    {"book, still", "Book", false},
};

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

// A finger going back and forth across the middle of the grid, lifted and put
// down again every two seconds, moving every 1/120 s as a touch screen reports.
void Drag(double seconds) {
    using namespace std::chrono;
    const auto start = steady_clock::now();
    bool down = false;
    for (int tick = 0;; ++tick) {
        double t = tick / 120.0;
        if (t >= seconds) break;
        std::this_thread::sleep_until(start + duration_cast<steady_clock::duration>(duration<double>(t)));
        int x = static_cast<int>(width / 2 + 220 * std::sin(t * 3));
        int y = static_cast<int>(height / 2 + 40 * std::sin(t * 1.3));
        bool shouldBeDown = std::fmod(t, 2.0) < 1.8;
        if (shouldBeDown && !down) PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        else if (!shouldBeDown && down) PushMouse(SDL_MOUSEBUTTONUP, x, y);
        else if (down) PushMouse(SDL_MOUSEMOTION, x, y);
        down = shouldBeDown;
    }
    if (down) PushMouse(SDL_MOUSEBUTTONUP, width / 2, height / 2);
}

// One screen in this process: prints "frames presented seconds main process peak".
int MeasureOne(const Case& c, double seconds) {
    // A clean device each time: no sign-in, no progress from an earlier run.
    char folder[] = "/tmp/okavel-window-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    setenv("XDG_DATA_HOME", folder, 1);
    setenv("OKAVEL_REFUSE_MICROPHONE", "1", 1);
    Okavel::WindowLoopCounts counts;
    clockid_t mainClock{};
    pthread_getcpuclockid(pthread_self(), &mainClock);
    double figures[5] = {};
    std::thread watcher([&] {
        std::this_thread::sleep_for(std::chrono::duration<double>(warmUpSeconds));
        long long frames0 = counts.frames, presented0 = counts.presented;
        double main0 = CpuSeconds(mainClock), process0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        auto wall0 = std::chrono::steady_clock::now();
        if (c.drags) Drag(seconds);
        else std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        figures[0] = static_cast<double>(counts.frames - frames0) / wall;
        figures[1] = static_cast<double>(counts.presented - presented0) / wall;
        figures[2] = (CpuSeconds(mainClock) - main0) / wall;
        figures[3] = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0) / wall;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    std::string w = std::to_string(width), h = std::to_string(height);
    std::vector<std::string> args{"okavel", "--scene", c.scene, "--width", w, "--height", h};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int code = RunOkavel(static_cast<int>(args.size()), argv.data(), &counts);
    watcher.join();
    figures[4] = PeakMegabytes();
    std::printf("%.2f %.2f %.4f %.4f %.1f\n", figures[0], figures[1], figures[2], figures[3], figures[4]);
    std::filesystem::remove_all(folder);
    return code;
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--case") == 0) {
        return MeasureOne(cases[std::atoi(argv[2])], std::atof(argv[3]));
    }
    double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    if (seconds <= 0) seconds = 10;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        // A virtual X display with Mesa's software OpenGL, as on a machine without a GPU driver.
        std::string again = "xvfb-run -a -s '-screen 0 1920x1080x24' '/proc/" + std::to_string(getpid()) +
                            "/exe' " + std::to_string(seconds);
        std::fprintf(stderr, "no display; running under xvfb-run\n");
        std::fflush(stderr);
        return std::system(again.c_str()) == 0 ? 0 : 1;
    }
    std::printf("bench_window_frame: %dx%d window, %.0f s per screen after %.0f s to settle\n", width, height,
                seconds, warmUpSeconds);
    std::printf("%-16s %8s %11s %9s %9s %8s   goals\n", "screen", "frames/s", "presented/s", "main", "process",
                "peak MB");
    int failures = 0;
    std::string self = "/proc/" + std::to_string(getpid()) + "/exe";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::string command = "'" + self + "' --case " + std::to_string(i) + " " + std::to_string(seconds) +
                              " 2>/dev/null";
        FILE* child = popen(command.c_str(), "r");
        double frames = 0, presented = 0, mainCpu = 0, processCpu = 0, peak = 0;
        int read = child ? std::fscanf(child, "%lf %lf %lf %lf %lf", &frames, &presented, &mainCpu, &processCpu,
                                       &peak)
                         : 0;
        int status = child ? pclose(child) : -1;
        if (read != 5 || status != 0) {
            std::printf("%-16s could not be measured (the window did not open or the screen failed)\n", c.name);
            ++failures;
            continue;
        }
        std::string goals;
        if (c.drags) {
            goals = std::string("main <= 25 % at 60 fps: ") +
                    Verdict(mainCpu <= dragMainGoal && presented >= dragFpsGoal);
        } else {
            goals = std::string("process <= 3 %: ") + Verdict(processCpu <= stillProcessGoal);
        }
        goals += std::string("; peak <= 150 MB: ") + Verdict(peak <= peakMegabytesGoal);
        std::printf("%-16s %8.1f %11.1f %8.1f%% %8.1f%% %8.1f   %s\n", c.name, frames, presented, mainCpu * 100,
                    processCpu * 100, peak, goals.c_str());
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}
