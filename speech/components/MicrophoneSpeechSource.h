#pragma once
// The device microphone as a speech source. Capture (StartMicrophone /
// StopMicrophone) and delivery (StartProduce / StopProduce) are separate
// switches: capture may run before and after a recognition, and only while
// delivery is on do blocks leave the source. A microphone that is missing or
// stops capturing ends in the log and `Dried`.
#include "speech/components/MicrophoneRecorder.h"
#include "speech/components/MicrophoneSettings.h"
#include "speech/components/SpeechSource.h"

namespace Sprekto::Components {

class MicrophoneSpeechSource : public SpeechSource {
    OKAVEL_COMPONENT(MicrophoneSpeechSource, SpeechSource)
public:
    MicrophoneSettings microphoneSettings;
    bool recordOnLoad = false;

    int SampleRate() const override { return microphoneSettings.sampleRate; }
    void StartProduce() override;
    void StopProduce() override;
    // False when capture could not start; the log says why.
    bool StartMicrophone();
    void StopMicrophone();
    bool IsCapturing() const { return _microphoneRecorder && _microphoneRecorder->IsRecording; }

    static void Describe(Okavel::TypeBuilder<MicrophoneSpeechSource>& t) {
        t.Field("microphoneSettings", &MicrophoneSpeechSource::microphoneSettings);
        t.Field("recordOnLoad", &MicrophoneSpeechSource::recordOnLoad);
        t.Operation("StartMicrophone", &MicrophoneSpeechSource::StartMicrophone);
        t.Operation("StopMicrophone", &MicrophoneSpeechSource::StopMicrophone);
    }

protected:
    void Awake() override;

private:
    MicrophoneRecorder* _microphoneRecorder = nullptr;
    bool _producing = false;
};

} // namespace Sprekto::Components
