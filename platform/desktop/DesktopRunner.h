#pragma once
// Runs a scene on the desktop: in a window that takes the mouse and keys and
// steps the engine with real time, paced to the display's refresh, or, with --screenshot, off screen on the
// virtual clock and written to a PNG (no display needed). Returns the process
// exit code: 0 done, 1 the scene or the picture failed, 2 a bad command line.
// The log goes to standard error from the first run on.
#include "platform/desktop/DesktopOptions.h"

#include <atomic>
#include <filesystem>

namespace Okavel {

class Engine;

// What a window run has done so far: frames run, and those that showed
// something new (a still screen presents nothing). Kept up to date frame by
// frame, so another thread may watch it.
struct WindowLoopCounts {
    std::atomic<long long> frames{0};
    std::atomic<long long> presented{0};
};

int RunDesktop(int argc, char** argv);
int RunDesktop(const DesktopOptions& options, WindowLoopCounts* counts = nullptr);

// Renders the running engine's current frame off screen and writes it as PNG
// (through a temporary file, so a half-written picture never appears).
bool RenderToPng(int width, int height, const std::filesystem::path& file);

} // namespace Okavel
