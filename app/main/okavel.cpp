// The desktop app: a window on a scene, with the sound card, the microphone and
// decoded video; or, with --screenshot, one frame rendered off screen to PNG.
#include "platform/audio/SdlAudioOutput.h"
#include "platform/audio/SdlMicrophone.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/media/VideoPlayer.h"
#include "platform/services/DesktopDevice.h"

#include <cstdio>

using namespace Okavel;

int main(int argc, char** argv) {
    std::string error;
    auto options = DesktopOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "okavel: %s\n%s\n", error.c_str(), DesktopOptions::Usage());
        return 2;
    }
    Device::SetCurrent(std::make_unique<DesktopDevice>("okavel", options->content));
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
