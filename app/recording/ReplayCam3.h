#pragma once
// Records the screen with the learner's voice: the microphone plays into this object's audio source, muted so
// the learner does not hear themself, and the finished video is offered for sharing.
#include "app/recording/ScreenRecorderScript.h"

class ReplayCam3 : public ScreenRecorderScript {
    OKAVEL_COMPONENT(ReplayCam3, ScreenRecorderScript)
public:
    int videoWidth = fullWidth;
    int videoHeight = fullHeight;
    int videoseconds = 120;
    bool recordMicrophone = false; // authored in the scenes; the voice is always recorded
    Okavel::Ref<Okavel::AudioSource> microphoneSource;
    void StartRecording();
    void StopRecording() override;

    static void Describe(Okavel::TypeBuilder<ReplayCam3>& t) {
        t.Field("videoWidth", &ReplayCam3::videoWidth)
            .Field("videoHeight", &ReplayCam3::videoHeight)
            .Field("videoseconds", &ReplayCam3::videoseconds)
            .Field("recordMicrophone", &ReplayCam3::recordMicrophone);
        t.Operation("StartRecording", &ReplayCam3::StartRecording)
            .Operation("StopRecording", &ReplayCam3::StopRecording);
    }

protected:
    void Start() override;
};
