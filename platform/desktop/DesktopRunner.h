#pragma once
// Runs a scene on the desktop: in a window that takes the mouse and keys and
// steps the engine with real time, or, with --screenshot, off screen on the
// virtual clock and written to a PNG (no display needed). Returns the process
// exit code: 0 done, 1 the scene or the picture failed, 2 a bad command line.
// The log goes to standard error from the first run on.
#include "platform/desktop/DesktopOptions.h"

#include <filesystem>

namespace Okavel {

class Engine;

int RunDesktop(int argc, char** argv);
int RunDesktop(const DesktopOptions& options);

// Renders the running engine's current frame off screen and writes it as PNG
// (through a temporary file, so a half-written picture never appears).
bool RenderToPng(int width, int height, const std::filesystem::path& file);

} // namespace Okavel
