#pragma once
// Reads the platform's looping capture ring once a frame and hands out the new
// audio in blocks of more than _minSamplesNum samples (at most _maxSamplesNum),
// scaled for libvosk. Audio captured while nobody listens is skipped.
#include "speech/components/MicrophoneSettings.h"
#include "speech/components/SpeechSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Reflection.h"

#include <functional>
#include <memory>
#include <string>

namespace Sprekto::Components {

class MicrophoneRecorder : public Okavel::Component {
    OKAVEL_COMPONENT(MicrophoneRecorder, Okavel::Component)
public:
    std::function<void(const SamplesReadyEvent&)> samplesReady;
    // Called once when capture ends without being asked to (device unplugged).
    std::function<void()> captureLost;
    bool IsRecording = false;

    // False (and logged) when the device is missing or refuses the settings.
    bool StartRecording(const MicrophoneSettings& settings);
    void StopRecording();

    int MinSamplesNum() const { return _minSamplesNum; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Deliver(int available);

    std::string _deviceName;
    std::shared_ptr<Okavel::AudioClip> _clip;
    int _clipSamplesLength = 0;
    int _lastPos = 0;
    int _pos = 0;
    int _minSamplesNum = 0;
    int _maxSamplesNum = 0;
};

} // namespace Sprekto::Components
