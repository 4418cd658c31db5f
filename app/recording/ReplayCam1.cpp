#include "app/recording/ReplayCam1.h"

OKAVEL_REGISTER(ReplayCam1)

void ReplayCam1::StartRecording() {
    if (!CanStart("ReplayCam1")) return;
    UseMp4(videoWidth, videoHeight, OutputChannels(), sceneBitRate, keyframeSeconds);
    TapOutput();
    TapCamera();
}

void ReplayCam1::StopRecording() {
    FinishRecording({"ReplayCam1"});
}
