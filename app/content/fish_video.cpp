/*
 * Plays a video from a second given by the caller, and does nothing to it when no player is set.
 */
#include "app/content/fish_video.h"

#include "platform/core/Log.h"

OKAVEL_REGISTER(fish_video)

void fish_video::Start() {
    if (!linePlayer) return;
    linePlayer->SetTime(0);
    linePlayer->Play();
    linePlayer->Stop();
}

void fish_video::Play(int seconds) {
    Okavel::Log::Info(std::to_string(seconds));
    if (!linePlayer) return;
    // The seek comes before Play, so playback begins at the chosen second.
    linePlayer->SetTime(seconds);
    linePlayer->Play();
}

void fish_video::Stop() {
    if (linePlayer) linePlayer->Stop();
}
