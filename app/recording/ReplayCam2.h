#pragma once
// Records the scene's own sound alone, as WAV data (in the one result file, whose name stays
// "Okavelvideo.mp4").
#include "app/recording/ScreenRecorderScript.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"

class ReplayCam2 : public ScreenRecorderScript {
    OKAVEL_COMPONENT(ReplayCam2, ScreenRecorderScript)
public:
    Okavel::Ref<Okavel::AudioListener> audioOutput;
    void StartRecording();
    void StopRecording() override;

    static void Describe(Okavel::TypeBuilder<ReplayCam2>& t) {
        t.Field("audioOutput", &ReplayCam2::audioOutput);
        t.Operation("StartRecording", &ReplayCam2::StartRecording)
            .Operation("StopRecording", &ReplayCam2::StopRecording);
    }
};
