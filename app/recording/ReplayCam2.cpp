#include "app/recording/ReplayCam2.h"

OKAVEL_REGISTER(ReplayCam2)

void ReplayCam2::StartRecording() {
    if (!CanStart("ReplayCam2")) return;
    UseWav(OutputChannels());
    TapOutput();
}

void ReplayCam2::StopRecording() {
    FinishRecording({"ReplayCam2"});
}
