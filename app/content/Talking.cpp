#include "app/content/Talking.h"

#include "app/content/PlaybackProgress.h"

#include "platform/core/GameObject.h"

OKAVEL_REGISTER(Talking)

void Talking::Start() {
    if (!audioSource) audioSource = GetComponent<Okavel::AudioSource>();
    if (audioSource) audioSource->Stop();
}

void Talking::Show(const std::shared_ptr<Okavel::Sprite>& sprite) {
    if (stopimage) stopimage->sprite = sprite;
}

void Talking::StartAudio() {
    if (!audioSource) return;
    audioSource->Stop();
    audioSource->clip = clipNames;
    audioSource->SetTime(0);
    Show(playsprite);
    stop = true;
    audioSource->Play();
}

void Talking::StopAudio() {
    if (!audioSource) return;
    if (stop) {
        audioSource->Pause();
        stop = false;
        Show(stopsprite);
    } else {
        audioSource->UnPause();
        if (!audioSource->isPlaying()) audioSource->Play();
        stop = true;
        Show(playsprite);
    }
}

void Talking::ChangeAudioTime() {
    if (!audioSource || !audioSource->clip || !slider) return;
    audioSource->SetTime(audioSource->clip->length() * slider->value());
}

void Talking::Update() {
    if (!PlaybackProgress::Follow(audioSource.Get(), slider.Get(), stop)) return;
    stop = false;
    Show(stopsprite);
}
