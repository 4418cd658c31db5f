#pragma once
// Lowers one group of the audio mixer while a recording runs, through its
// exposed parameter "close" (decibels).
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

#include <memory>

class MixerAudio : public Okavel::Component {
    OKAVEL_COMPONENT(MixerAudio, Okavel::Component)
public:
    static constexpr float openDecibels = 5, closedDecibels = -80;

    std::shared_ptr<Okavel::AudioMixer> recordClose;

    void StartRecording();
    void StopRecording();

    static void Describe(Okavel::TypeBuilder<MixerAudio>& t) {
        t.Field("recordClose", &MixerAudio::recordClose);
        t.Operation("StartRecording", &MixerAudio::StartRecording)
            .Operation("StopRecording", &MixerAudio::StopRecording);
    }

protected:
    void Start() override;

private:
    void Set(float decibels);
};
