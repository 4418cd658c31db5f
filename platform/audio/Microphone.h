#pragma once
// Capture into a clip. Start gives a mono clip of lengthSec seconds that the
// device fills from its start; a looping recording wraps to the start when the
// clip is full, so the clip always holds the latest lengthSec seconds and
// GetPosition is where the next sample will go. An empty device name means the
// first (default) device.
#include "platform/audio/AudioClip.h"
#include "platform/audio/MicrophoneBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace Okavel {

class Microphone {
public:
    // Longer rings are refused.
    static constexpr int maxLengthSeconds = 3600;

    static std::vector<std::string> devices();
    // Null (logged) without a microphone, for an unknown device or bad sizes.
    static std::shared_ptr<AudioClip> Start(const std::string& deviceName, bool loop, int lengthSec,
                                            int frequency);
    static void End(const std::string& deviceName);
    static bool IsRecording(const std::string& deviceName);
    // Sample frames written into the clip, modulo its length; 0 when not recording.
    static int GetPosition(const std::string& deviceName);
    static void GetDeviceCaps(const std::string& deviceName, int& minFreq, int& maxFreq);

    // Ends every recording and captures from another device from now on.
    static void SetBackend(std::shared_ptr<MicrophoneBackend> backend);
    static MicrophoneBackend& Backend();
};

} // namespace Okavel
