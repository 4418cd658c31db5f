/*
 * Runs a recognizer for its partial results alone and raises an event only when they change
 * between empty and non-empty.
 */
#include "speech/components/VoiceActivityDetector.h"

namespace Sprekto::Components {

OKAVEL_REGISTER(VoiceActivityDetector)

void VoiceActivityDetector::Start() {
    if (autoStart) StartDetection();
}

void VoiceActivityDetector::StartDetection() {
    if (!recognizer) return;
    // The recognizer otherwise drops empty partials, and silenced would never be raised.
    recognizer->allowEmptyPartialResults = true;
    // Starting twice keeps the one listener, so a partial is not handled twice.
    if (!_listening)
        _listener = recognizer->partialResultReady.AddListener(
            [this](const Core::PartialResult& r) { OnPartialResult(r); });
    _listening = true;
    recognizer->StartRecognition();
}

void VoiceActivityDetector::StopDetection() {
    if (!recognizer) return;
    recognizer->StopRecognition();
    if (_listening) recognizer->partialResultReady.RemoveListener(_listener);
    _listening = false;
}

void VoiceActivityDetector::OnPartialResult(const Core::PartialResult& result) {
    const bool voice = !result.partial.empty();
    if (voice && !_voiceActiveLastFrame) spoke.Invoke();
    if (!voice && _voiceActiveLastFrame) silenced.Invoke();
    _voiceActiveLastFrame = voice;
}

} // namespace Sprekto::Components
