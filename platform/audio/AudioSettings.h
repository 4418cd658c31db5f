#pragma once
// The output format as scripts read it.
#include "platform/audio/AudioSystem.h"

namespace Okavel {

// Numbered as recorders expect: the value is the channel count for mono and stereo.
enum class AudioSpeakerMode {
    Mono = 1,
    Stereo = 2,
    Quad = 3,
    Surround = 4,
    Mode5point1 = 5,
    Mode7point1 = 6
};

struct AudioSettings {
    static int outputSampleRate() { return AudioSystem::Instance().outputSampleRate(); }
    static AudioSpeakerMode speakerMode() {
        switch (AudioSystem::Instance().outputChannels()) {
        case 1:
            return AudioSpeakerMode::Mono;
        case 4:
            return AudioSpeakerMode::Quad;
        case 5:
            return AudioSpeakerMode::Surround;
        case 6:
            return AudioSpeakerMode::Mode5point1;
        case 8:
            return AudioSpeakerMode::Mode7point1;
        default:
            return AudioSpeakerMode::Stereo;
        }
    }
    static double dspTime() { return AudioSystem::Instance().dspTime(); }
};

} // namespace Okavel
