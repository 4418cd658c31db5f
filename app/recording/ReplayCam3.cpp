#include "app/recording/ReplayCam3.h"

#include "platform/audio/Microphone.h"
#include "platform/core/GameObject.h"

OKAVEL_REGISTER(ReplayCam3)

void ReplayCam3::Start() {
    microphoneSource = gameObject()->GetComponent<Okavel::AudioSource>();
}

void ReplayCam3::StartRecording() {
    if (!CanStart("ReplayCam3")) return;
    UseMp4(videoWidth, videoHeight, 2, sceneBitRate, keyframeSeconds);
    TapVoice(microphoneSource.Get(), videoseconds);
    TapCamera();
}

void ReplayCam3::StopRecording() {
    if (IsRecording()) Okavel::Microphone::End("");
    FinishRecording({"ReplayCam3", false, true});
}
