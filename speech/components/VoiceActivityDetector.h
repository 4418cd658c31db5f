#pragma once
// Tells when speech begins and ends, from whether the recognizer's partial
// results are empty; silence shows with the first empty partial after speech.
#include "speech/components/SpeechRecognizer.h"

#include "platform/core/EventList.h"
#include "platform/core/Reflection.h"

namespace Sprekto::Components {

class VoiceActivityDetector : public Okavel::Component {
    OKAVEL_COMPONENT(VoiceActivityDetector, Okavel::Component)
public:
    Okavel::Ref<SpeechRecognizer> recognizer;
    bool autoStart = false;
    Okavel::EventList<> spoke;
    Okavel::EventList<> silenced;

    void StartDetection();
    void StopDetection();
    void OnPartialResult(const Core::PartialResult& result);

    static void Describe(Okavel::TypeBuilder<VoiceActivityDetector>& t) {
        t.Field("recognizer", &VoiceActivityDetector::recognizer);
        t.Field("autoStart", &VoiceActivityDetector::autoStart);
        t.Event("spoke", &VoiceActivityDetector::spoke);
        t.Event("silenced", &VoiceActivityDetector::silenced);
        t.Operation("StartDetection", &VoiceActivityDetector::StartDetection);
        t.Operation("StopDetection", &VoiceActivityDetector::StopDetection);
    }

protected:
    void Start() override;

private:
    bool _voiceActiveLastFrame = false;
    int _listener = 0;
    bool _listening = false;
};

} // namespace Sprekto::Components
