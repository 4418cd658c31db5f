#pragma once
// Which capture device, at which rate, how long a ring, and how much new audio
// waits before a block goes out.
#include "platform/core/Record.h"

namespace Sprekto::Components {

struct MicrophoneSettings {
    int deviceIndex = 0;
    int sampleRate = 16000;
    int maxRecordingTime = 10;    // seconds of the looping capture ring
    float timeSensitivity = 0.1f; // seconds

    static void Describe(Okavel::RecordBuilder<MicrophoneSettings>& r) {
        r.Field("deviceIndex", &MicrophoneSettings::deviceIndex)
            .Field("sampleRate", &MicrophoneSettings::sampleRate)
            .Field("maxRecordingTime", &MicrophoneSettings::maxRecordingTime)
            .Field("timeSensitivity", &MicrophoneSettings::timeSensitivity);
    }
};

} // namespace Sprekto::Components
