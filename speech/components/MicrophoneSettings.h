#pragma once
// Which capture device, at which rate, how long a ring, and how much new audio
// waits before a block goes out.
#include "platform/core/Reflection.h"

namespace Sprekto::Components {

struct MicrophoneSettings {
    int deviceIndex = 0;
    int sampleRate = 16000;
    int maxRecordingTime = 10;    // seconds of the looping capture ring
    float timeSensitivity = 0.1f; // seconds
};

} // namespace Sprekto::Components

template <>
struct Okavel::FieldCodec<Sprekto::Components::MicrophoneSettings>
    : Okavel::PlainCodec<Sprekto::Components::MicrophoneSettings> {
    static void Load(const Json& j, Sprekto::Components::MicrophoneSettings& v, LoadContext& c) {
        if (!j.is_object()) return c.Error("expected microphone settings");
        if (j.contains("deviceIndex")) FieldCodec<int>::Load(j["deviceIndex"], v.deviceIndex, c);
        if (j.contains("sampleRate")) FieldCodec<int>::Load(j["sampleRate"], v.sampleRate, c);
        if (j.contains("maxRecordingTime"))
            FieldCodec<int>::Load(j["maxRecordingTime"], v.maxRecordingTime, c);
        if (j.contains("timeSensitivity"))
            FieldCodec<float>::Load(j["timeSensitivity"], v.timeSensitivity, c);
    }
};
