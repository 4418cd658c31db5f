#pragma once
// The desktop app's whole run, from its command line to the window closing:
// finds its content and settings, opens the sound card, the microphone and
// video decoding, and runs the scene (see okavel --help). Shared by the app and
// the benchmark that measures it in a real window; counts, when given, say what
// the window loop did.
#include "platform/desktop/DesktopRunner.h"

int RunOkavel(int argc, char** argv, Okavel::WindowLoopCounts* counts = nullptr);
