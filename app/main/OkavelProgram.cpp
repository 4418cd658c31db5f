#include "app/main/OkavelProgram.h"

#include "app/home/AppFolders.h"
#include "app/main/AppTypes.h"
#include "app/shell/ShellSettings.h"

#include "speech/native/VoskPINVOKE.h"

#include "platform/audio/SdlAudioOutput.h"
#include "platform/core/Log.h"
#include "platform/audio/SdlMicrophone.h"
#include "platform/media/VideoPlayer.h"
#include "platform/services/DesktopDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace Okavel;

namespace {

constexpr const char* kHelp =
    "usage: okavel [--content DIR] [--scene NAME] [--frames N] [--screenshot FILE.png]\n"
    "              [--width W] [--height H]\n"
    "\n"
    "Opens a window on the app's start screen, or on the scene NAME.\n"
    "  --content DIR        a content folder looked in first (default: the app's own content)\n"
    "  --scene NAME         the scene to open (default: Start, the start screen)\n"
    "  --screenshot FILE    render off screen, with no display, and write the last frame to FILE\n"
    "  --frames N           frames to run before the screenshot (default: 1)\n"
    "  --width W, --height H  the window or picture size in pixels\n"
    "  --help               this text\n"
    "\n"
    "The learner's data (sign-in, progress) is kept under $XDG_DATA_HOME/okavel; set\n"
    "XDG_DATA_HOME (an absolute path) to start from a clean device. The settings (account\n"
    "server, course code, certificate authorities) come from $OKAVEL_SETTINGS, else\n"
    "$XDG_CONFIG_HOME/okavel/okavel.json, else the content's okavel.json.\n"
    "OKAVEL_REFUSE_MICROPHONE=1 refuses the microphone permission, to see what a screen\n"
    "does without it.\n";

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

// Run by name from the PATH, argv[0] is just "okavel": the program's own file
// is what its content is found beside.
std::filesystem::path RunningProgram(const char* argv0) {
    std::error_code unreadable;
    auto self = std::filesystem::read_symlink("/proc/self/exe", unreadable);
    return unreadable ? std::filesystem::path(argv0 ? argv0 : "okavel") : self;
}

} // namespace

int RunOkavel(int argc, char** argv, WindowLoopCounts* counts) {
    if (AsksForHelp(argc, argv)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    App::RegisterTypes();
    // From here on, so that what start-up reads (settings, areas) reports itself too.
    Okavel::Log::AddStandardErrorSink();
    const std::filesystem::path program = RunningProgram(argc > 0 ? argv[0] : nullptr);
    std::filesystem::path content = AppFolders::FindContent(program);
    // An installed program speaks with the libvosk it was packaged with, not
    // with whatever copy the machine that built it had.
    const char* chosenVosk = std::getenv("OKAVEL_VOSK_LIBRARY");
    if (auto library = AppFolders::InstalledVoskLibrary(program);
        !library.empty() && !(chosenVosk && *chosenVosk))
        Vosk::VoskPINVOKE::SetLibraryPath(library.string());
    // The defaults come first, so that what the command line says wins and a
    // value missing from it is reported as missing, not taken from a default.
    std::vector<std::string> args{"--content", content.string(), "--scene", "Start"};
    args.insert(args.end(), argv + 1, argv + argc);
    std::string error;
    auto options = DesktopOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "okavel: %s (okavel --help lists the options)\n", error.c_str());
        return 2;
    }
    if (std::error_code unreadable; !std::filesystem::is_directory(options->content, unreadable)) {
        std::fprintf(stderr, "okavel: --content %s: there is no such folder\n", options->content.c_str());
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
    for (const auto& area : AppFolders::Areas(content))
        options->areas.push_back(area.string());
    options->sharedContent = (content / "app").string();
    ShellSettings::SetCurrent(ShellSettings::Read(AppFolders::SettingsFile(content)));
    // The packaged files' folder is one area's: the scenes name the package
    // archive beside the areas ("../okavel.obb"), as seen from any of them.
    auto device = std::make_unique<DesktopDevice>("okavel", content / "app");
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
    return RunDesktop(*options, counts);
}
