/*
 * Adds a MicrophoneRecorder to its own game object and passes that recorder's blocks and loss of
 * capture on as the source's events.
 */
#include "speech/components/MicrophoneSpeechSource.h"

#include "platform/core/GameObject.h"

namespace Sprekto::Components {

OKAVEL_REGISTER(MicrophoneSpeechSource)

void MicrophoneSpeechSource::Awake() {
    _microphoneRecorder = gameObject()->AddComponent<MicrophoneRecorder>();
    // Stays set whether or not delivery is on, unlike samplesReady, which StartProduce sets and
    // StopProduce clears.
    _microphoneRecorder->captureLost = [this] { OnDried(); };
    if (recordOnLoad) StartMicrophone();
}

void MicrophoneSpeechSource::StartProduce() {
    _producing = true;
    if (!_microphoneRecorder) return;
    _microphoneRecorder->samplesReady = [this](const SamplesReadyEvent& e) { OnSamplesReady(e); };
    // Without capture there is nothing to give: the recognition ends at once.
    if (!_microphoneRecorder->IsRecording) OnDried();
}

void MicrophoneSpeechSource::StopProduce() {
    _producing = false;
    if (_microphoneRecorder) _microphoneRecorder->samplesReady = nullptr;
}

bool MicrophoneSpeechSource::StartMicrophone() {
    if (!_microphoneRecorder) return false;
    return _microphoneRecorder->StartRecording(microphoneSettings);
}

void MicrophoneSpeechSource::StopMicrophone() {
    if (_microphoneRecorder) _microphoneRecorder->StopRecording();
    // Raised even when nothing was being captured, so a recognizer attached to this source stops
    // waiting for more.
    OnDried();
}

} // namespace Sprekto::Components
