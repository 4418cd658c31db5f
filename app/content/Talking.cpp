/*
 * Drives one clip through the shared PlaybackProgress helpers. StartAudio loads the clip and
 * starts it from 0; the pause button, the slider and the frame update then hand over the same set
 * of controls, built by PlayerControls, with `stop` as the playing flag.
 */
#include "app/content/Talking.h"

#include "app/content/PlaybackProgress.h"

#include "platform/core/GameObject.h"

OKAVEL_REGISTER(Talking)

void Talking::Start() {
    // A source that is already set wins over the one on this object.
    if (!audioSource) audioSource = GetComponent<Okavel::AudioSource>();
    if (audioSource) audioSource->Stop();
}

void Talking::StartAudio() {
    if (!audioSource) return;
    audioSource->Stop();
    audioSource->clip = clipNames;
    audioSource->SetTime(0);
    PlaybackProgress::Show(stopimage.Get(), playsprite);
    stop = true;
    audioSource->Play();
}

void Talking::StopAudio() {
    PlaybackProgress::TogglePause(PlayerControls(), stop);
}

void Talking::ChangeAudioTime() {
    PlaybackProgress::SeekToSlider(PlayerControls());
}

void Talking::Update() {
    PlaybackProgress::Follow(PlayerControls(), stop);
}

PlaybackProgress::Controls Talking::PlayerControls() const {
    return {audioSource.Get(), slider.Get(), stopimage.Get(), &stopsprite, &playsprite};
}
