// Loads a scene and steps it frame by frame without a window, printing the log.
// The main way to run a scene until the desktop app is at hand, and the way the
// demos and scripts drive the app.
#include "HeadlessOptions.h"

#include "app/home/AppFolders.h"
#include "app/main/AppTypes.h"
#include "app/recording/ScreenRecorderScript.h"

#include "platform/audio/HeadlessMicrophone.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/StateMachine.h"
#include "platform/services/DesktopDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/services/HeadlessDevice.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <thread>

using namespace Okavel;

namespace {

constexpr const char* kHelp =
    "usage: okavel-headless [--content DIR] --scene NAME [--frames N] [--step SECONDS] [--realtime]\n"
    "                       [--until-quit] [--data DIR] [--wav FILE] [--tap PATH]\n"
    "                       [--refuse-microphone]\n"
    "\n"
    "Steps the scene NAME of the content folder DIR on a virtual clock, without a window, and\n"
    "prints the developer log.\n"
    "  --content DIR     a content folder looked in first (default: the app's own content)\n"
    "  --scene NAME      the scene to run (required)\n"
    "  --frames N        frames to run (default: 600); also the most frames waited for the\n"
    "                    scene to set itself up before --tap, and for a recording to be written\n"
    "  --step SECONDS    the length of a frame (default: 1/60)\n"
    "  --realtime        pace frames to the wall clock, for scenes that talk to a server\n"
    "  --until-quit      run until the scene quits, however many frames that takes\n"
    "  --data DIR        keep the learner's data (sign-in, progress, models) in DIR; a stored\n"
    "                    session in the default folder would skip the sign-in\n"
    "  --wav FILE        the microphone hears this WAV file (then silence) instead of nothing, so\n"
    "                    the speech-practice screen can be tried without a microphone\n"
    "  --tap PATH        tap the object PATH (e.g. Canvas/Record) through the pointer once the\n"
    "                    scene has set itself up (its routines have ended); the WAV file of --wav\n"
    "                    starts at that tap\n"
    "  --refuse-microphone  answer no when the scene asks for the microphone\n"
    "  --help            this text\n";

// The permission a scene asks for before it listens.
constexpr const char* kMicrophonePermission = "android.permission.RECORD_AUDIO";

// A WAV file heard from the moment it is armed, then silence.
struct WavAfterTap {
    explicit WavAfterTap(std::shared_ptr<AudioClip> c) : clip(std::move(c)) {}
    std::shared_ptr<AudioClip> clip;
    bool armed = false;
    double start = -1;

    float SampleAt(double seconds) {
        if (!armed) return 0;
        if (start < 0) start = seconds;
        const auto frame = static_cast<long long>((seconds - start) * clip->frequency());
        if (frame < 0 || frame >= clip->samples()) return 0;
        const int channels = clip->channels();
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += clip->Samples()[static_cast<size_t>(frame * channels + c)];
        return sum / static_cast<float>(channels);
    }
};

// Presses and releases the pointer on the middle of the object's rectangle.
bool Tap(Engine& engine, const std::string& path, double step) {
    GameObject* target = engine.Find(path);
    auto* rect = target ? dynamic_cast<RectTransform*>(target->transform()) : nullptr;
    Canvas* canvas = nullptr;
    for (Transform* t = rect; t && !canvas; t = t->parent())
        canvas = t->gameObject()->GetComponent<Canvas>();
    if (!rect || !canvas) {
        std::fprintf(stderr, "okavel-headless: --tap: no object %s on a canvas\n", path.c_str());
        return false;
    }
    const auto corners = rect->GetWorldCorners();
    const Vector3 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
    const Vector2 at = canvas->WorldToScreen(middle);
    Log::Info(fmt::format("okavel-headless: tapping {}", path));
    Input::PressPointer(at);
    engine.Step(step);
    Input::ReleasePointer(at);
    return true;
}

// The recorders of the scene that are recording, or still writing a stopped recording.
int RecordingsUnderWay(Engine& engine, bool stopRunning) {
    int count = 0;
    for (auto& object : engine.objects())
        for (auto& component : object->components()) {
            auto* recorder = dynamic_cast<ScreenRecorderScript*>(component.get());
            if (!recorder) continue;
            if (stopRunning && recorder->IsRecording()) {
                Log::Info(fmt::format("okavel-headless: stopping the recording of {}", object->name));
                recorder->StopRecording();
            }
            count += (recorder->IsRecording() ? 1 : 0) + recorder->finishingCount();
        }
    return count;
}

// A recording under way is finished before the program ends, so its file is
// whole (or its failure logged) and nothing is left half-written. The file is
// written on the recorder's own thread: frames keep to the wall clock, at most
// `frames` of them.
void FinishRecordings(Engine& engine, double step, int frames) {
    if (RecordingsUnderWay(engine, true) == 0) return;
    for (int frame = 0; frame < frames && RecordingsUnderWay(engine, false) > 0; ++frame) {
        engine.Step(step);
        std::this_thread::sleep_for(std::chrono::duration<double>(step));
    }
    if (RecordingsUnderWay(engine, false) > 0)
        Log::Warning(
            fmt::format("okavel-headless: a recording was still being written after {} frames", frames));
}

} // namespace

int main(int argc, char** argv) {
    App::RegisterTypes();
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
    std::string error;
    auto options = HeadlessOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "okavel-headless: %s (okavel-headless --help lists the options)\n",
                     error.c_str());
        return 2;
    }
    // Like the app, the runner finds the app's own content wherever it is run
    // from; a --content folder is looked in first, the app's areas after it.
    std::error_code unreadable;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", unreadable);
    const std::filesystem::path appContent = AppFolders::FindContent(unreadable ? argv[0] : program);
    // The packaged files sit beside the areas, as the app has them: seen from an
    // area (the app's own "app" one when no folder is named) they are "../".
    const std::filesystem::path packaged =
        options->content.empty() ? appContent / "app" : std::filesystem::path(options->content);
    if (options->content.empty()) options->content = appContent.string();
    if (!std::filesystem::is_directory(options->content, unreadable)) {
        std::fprintf(stderr, "okavel-headless: --content %s: there is no such folder\n",
                     options->content.c_str());
        return 2;
    }
    Log::AddStandardErrorSink();
    if (options->data.empty()) {
        auto device = std::make_unique<DesktopDevice>("okavel", packaged);
        device->SetPermissionsRefused(options->refuseMicrophone);
        Device::SetCurrent(std::move(device));
    } else {
        auto device = std::make_unique<HeadlessDevice>(options->data, packaged);
        device->SetPermissionAnswer(kMicrophonePermission, !options->refuseMicrophone);
        Device::SetCurrent(std::move(device));
    }
    // The headless microphone hears the file in virtual time, as fast as frames come.
    auto microphone = HeadlessMicrophone::Install();
    std::shared_ptr<WavAfterTap> wav;
    if (!options->wav.empty()) {
        auto clip = WavFile::Read(options->wav);
        if (!clip) {
            std::fprintf(stderr, "okavel-headless: cannot read the WAV file %s\n", options->wav.c_str());
            return 2;
        }
        wav = std::make_shared<WavAfterTap>(std::move(clip));
        wav->armed = options->tap.empty();
        microphone->SetSource([wav](double seconds) { return wav->SampleAt(seconds); });
    }
    int exitCode = 0;
    {
        Engine engine;
        engine.SetContentRoot(options->content);
        engine.SetSceneAreas(AppFolders::Areas(appContent));
        Resources::SetRoot(options->content);
        Resources::SetSharedRoot(appContent / "app");
        if (!engine.LoadSceneNow(options->scene)) return 1;
        auto start = std::chrono::steady_clock::now();
        int frame = 0;
        bool tapped = options->tap.empty();
        // Setting up may await background work (a model being unpacked): until the
        // tap, frames keep to the wall clock and do not count, but a scene that is
        // still setting up after --frames of them is not waited for any longer.
        for (int setup = 0; !tapped; ++setup) {
            engine.Step(options->step);
            if (engine.QuitRequested() || Device::Current().QuitRequested()) break;
            if (engine.RunningRoutineCount() == 0) {
                tapped = true;
                if (!Tap(engine, options->tap, options->step)) return 1;
                if (wav) wav->armed = true;
            } else if (setup + 1 >= options->frames && !options->untilQuit) {
                std::fprintf(stderr,
                             "okavel-headless: --tap %s: the scene was still setting up after %d frames\n",
                             options->tap.c_str(), setup + 1);
                exitCode = 1;
                break;
            } else {
                std::this_thread::sleep_for(std::chrono::duration<double>(options->step));
            }
        }
        start = std::chrono::steady_clock::now();
        for (; tapped && (options->untilQuit || frame < options->frames); ++frame) {
            engine.Step(options->step);
            if (engine.QuitRequested() || Device::Current().QuitRequested()) break;
            if (options->realtime)
                std::this_thread::sleep_until(start + std::chrono::duration<double>(options->step * (frame + 1)));
        }
        FinishRecordings(engine, options->step, options->frames);
        for (auto& o : engine.objects())
            if (auto* fsm = o->GetComponent<StateMachine>())
                Log::Info(fmt::format("{}: final state \"{}\"", fsm->fsmName, fsm->ActiveStateName()));
        Log::Info(fmt::format("okavel-headless: scene \"{}\" ran {} frames ({:.2f} s of scene time)",
                              engine.ActiveScene().name, frame, engine.time()));
    }
    return exitCode;
}
