// The desktop app: a window on a scene, with the sound card, the microphone and
// decoded video; or, with --screenshot, one frame rendered off screen to PNG.
#include "platform/audio/SdlAudioOutput.h"
#include "platform/audio/SdlMicrophone.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/media/VideoPlayer.h"
#include "platform/services/DesktopDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Okavel;

namespace {

constexpr const char* kHelp =
    "usage: okavel --content DIR --scene NAME [--frames N] [--screenshot FILE.png] [--width W] [--height H]\n"
    "\n"
    "Opens a window on the scene NAME of the content folder DIR.\n"
    "  --content DIR        the content folder (default: content)\n"
    "  --scene NAME         the scene to open (required)\n"
    "  --screenshot FILE    render off screen, with no display, and write the last frame to FILE\n"
    "  --frames N           frames to run before the screenshot (default: 1)\n"
    "  --width W, --height H  the window or picture size in pixels\n"
    "  --help               this text\n"
    "\n"
    "The learner's data (sign-in, progress) is kept under $XDG_DATA_HOME/okavel; set\n"
    "XDG_DATA_HOME (an absolute path) to start from a clean device. OKAVEL_REFUSE_MICROPHONE=1\n"
    "refuses the microphone permission, to see what a screen does without it.\n";

bool AsksForHelp(int argc, char** argv) {
    return std::any_of(argv + 1, argv + argc, [](const char* a) {
        return std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0;
    });
}

// SDL falls back to a driver that shows nothing when there is no display, and a
// window nobody can see would run until killed. Asking for such a driver by name
// (SDL_VIDEODRIVER) is a choice, not a fallback, and is left alone.
bool HasVisibleDisplay(std::string& driver) {
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen && *chosen) return true;
    auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // Probing would only add the display libraries' own complaints to ours.
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        driver = "DISPLAY and WAYLAND_DISPLAY are not set";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        driver = SDL_GetError();
        return false;
    }
    driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    bool visible = driver != "offscreen" && driver != "dummy" && driver != "evdev";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return visible;
}

} // namespace

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    std::string error;
    auto options = DesktopOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "okavel: %s\n%s\n", error.c_str(), DesktopOptions::Usage());
        return 2;
    }
    std::string driver;
    if (options->screenshot.empty() && !HasVisibleDisplay(driver)) {
        std::fprintf(stderr,
                     "okavel: no display to open a window on (%s); set DISPLAY, or render off screen "
                     "with --screenshot FILE.png\n",
                     driver.empty() ? "no video driver" : driver.c_str());
        return 1;
    }
    auto device = std::make_unique<DesktopDevice>("okavel", options->content);
    if (const char* refuse = std::getenv("OKAVEL_REFUSE_MICROPHONE"); refuse && std::strcmp(refuse, "1") == 0)
        device->SetPermissionsRefused(true);
    Device::SetCurrent(std::move(device));
    VideoPlayer::SetDecoding(true);
    // A picture for a file runs on the virtual clock, where a sound card cannot follow.
    std::unique_ptr<SdlAudioOutput> speakers;
    if (options->screenshot.empty()) {
        // A window keeps to the wall clock: a picture not decoded in time is skipped, never waited for.
        VideoPlayer::SetExactFrames(false);
        speakers = SdlAudioOutput::Open();
        SdlMicrophone::Install();
    }
    return RunDesktop(*options);
}
