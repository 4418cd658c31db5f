#pragma once
// Records the screen with the scene's own sound at 1920 × 1080.
#include "app/recording/ScreenRecorderScript.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"

class ReplayCam1 : public ScreenRecorderScript {
    OKAVEL_COMPONENT(ReplayCam1, ScreenRecorderScript)
public:
    int videoWidth = fullWidth;
    int videoHeight = fullHeight;
    // The scene's audio output; the mixer is the only one, so this only names it.
    Okavel::Ref<Okavel::AudioListener> audioOutput;
    void StartRecording();
    void StopRecording() override;

    static void Describe(Okavel::TypeBuilder<ReplayCam1>& t) {
        t.Field("videoWidth", &ReplayCam1::videoWidth)
            .Field("videoHeight", &ReplayCam1::videoHeight)
            .Field("audioOutput", &ReplayCam1::audioOutput);
        t.Operation("StartRecording", &ReplayCam1::StartRecording)
            .Operation("StopRecording", &ReplayCam1::StopRecording);
    }
};
