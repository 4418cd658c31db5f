/*
 * Enters the speech components in the platform's type registry, after calling the platform's own
 * registration for UI and audio.
 */
#include "speech/components/RegisterTypes.h"

#include "platform/ui/RegisterTypes.h"
#include "platform/audio/RegisterTypes.h"

#include "speech/components/ClipSpeechSource.h"
#include "speech/components/LanguageModelProvider.h"
#include "speech/components/MicrophoneRecorder.h"
#include "speech/components/MicrophoneSpeechSource.h"
#include "speech/components/ModelProvider.h"
#include "speech/components/OutputSpeechSource.h"
#include "speech/components/SpeechRecognizer.h"
#include "speech/components/SpeechSource.h"
#include "speech/components/VoiceActivityDetector.h"
#include "speech/components/VoiceActivityDetectorExample.h"
#include "speech/components/VoiceControl.h"

namespace Sprekto::Components {

// Each class is a template argument of AddAll, so a new component needs both its header above and
// an entry in this list. The entries are alphabetical, not ordered by inheritance:
// MicrophoneSpeechSource comes before its base SpeechSource.
void RegisterTypes() {
    Okavel::Ui::RegisterTypes();
    Okavel::Audio::RegisterTypes();
    ::Okavel::TypeRegistry::AddAll<
        Sprekto::Components::ClipSpeechSource,
        Sprekto::Components::LanguageModelProvider,
        Sprekto::Components::MicrophoneRecorder,
        Sprekto::Components::MicrophoneSpeechSource,
        Sprekto::Components::ModelProvider,
        Sprekto::Components::OutputSpeechSource,
        Sprekto::Components::SpeechRecognizer,
        Sprekto::Components::SpeechSource,
        Sprekto::Components::VoiceActivityDetector,
        Sprekto::Components::VoiceActivityDetectorExample,
        Sprekto::Components::VoiceControl>();
}

} // namespace Sprekto::Components
