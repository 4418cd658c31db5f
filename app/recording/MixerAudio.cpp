/*
 * Sets the mixer's "close" parameter to 5 dB at start and after a recording, and to -80 dB during
 * one; without a mixer it only warns.
 */
#include "app/recording/MixerAudio.h"

#include "platform/core/Log.h"

OKAVEL_REGISTER(MixerAudio)

void MixerAudio::Start() {
    Set(openDecibels);
}

void MixerAudio::StartRecording() {
    Set(closedDecibels);
}

void MixerAudio::StopRecording() {
    Set(openDecibels);
}

void MixerAudio::Set(float decibels) {
    if (!recordClose) {
        Okavel::Log::Warning("MixerAudio: no mixer in recordClose");
        return;
    }
    recordClose->SetFloat("close", decibels);
}
