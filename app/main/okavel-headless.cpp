// Loads a scene and steps it frame by frame without a window, printing the log.
// The main way to run a scene until the desktop app is at hand, and the way the
// demos and scripts drive the app.
#include "HeadlessOptions.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/StateMachine.h"
#include "platform/services/DesktopDevice.h"
#include "platform/services/HeadlessDevice.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

using namespace Okavel;

namespace {

constexpr const char* kHelp =
    "usage: okavel-headless --content DIR --scene NAME [--frames N] [--step SECONDS] [--realtime]\n"
    "                       [--until-quit] [--data DIR]\n"
    "\n"
    "Steps the scene NAME of the content folder DIR on a virtual clock, without a window, and\n"
    "prints the developer log.\n"
    "  --content DIR     the content folder (default: content)\n"
    "  --scene NAME      the scene to run (required)\n"
    "  --frames N        frames to run (default: 600)\n"
    "  --step SECONDS    the length of a frame (default: 1/60)\n"
    "  --realtime        pace frames to the wall clock, for scenes that talk to a server\n"
    "  --until-quit      run until the scene quits, however many frames that takes\n"
    "  --data DIR        keep the learner's data (sign-in, progress, models) in DIR; a stored\n"
    "                    session in the default folder would skip the sign-in\n"
    "  --help            this text\n";

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
    std::string error;
    auto options = HeadlessOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "okavel-headless: %s\n"
                             "usage: okavel-headless --content DIR --scene NAME [--frames N] [--step SECONDS] "
                             "[--realtime] [--until-quit] [--data DIR]\n",
                     error.c_str());
        return 2;
    }
    Log::AddStandardErrorSink();
    if (options->data.empty()) Device::SetCurrent(std::make_unique<DesktopDevice>("okavel", options->content));
    else Device::SetCurrent(std::make_unique<HeadlessDevice>(options->data, options->content));
    int exitCode = 0;
    {
        Engine engine;
        engine.SetContentRoot(options->content);
        Resources::SetRoot(options->content);
        if (!engine.LoadSceneNow(options->scene)) return 1;
        auto start = std::chrono::steady_clock::now();
        int frame = 0;
        for (; options->untilQuit || frame < options->frames; ++frame) {
            engine.Step(options->step);
            if (engine.QuitRequested() || Device::Current().QuitRequested()) break;
            if (options->realtime)
                std::this_thread::sleep_until(start + std::chrono::duration<double>(options->step * (frame + 1)));
        }
        for (auto& o : engine.objects())
            if (auto* fsm = o->GetComponent<StateMachine>())
                Log::Info(fmt::format("{}: final state \"{}\"", fsm->fsmName, fsm->ActiveStateName()));
        Log::Info(fmt::format("okavel-headless: scene \"{}\" ran {} frames ({:.2f} s of scene time)",
                              engine.ActiveScene().name, frame, engine.time()));
    }
    return exitCode;
}
