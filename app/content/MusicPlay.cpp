/*
 * Plays songs from a list and keeps the title, button picture and title strip in step with the
 * current index. Next and previous only choose an index and go through StartAudio, which does all
 * the switching. Pausing, seeking and the per-frame update are passed to the shared playback
 * helpers, together with the current controls.
 */
#include "app/content/MusicPlay.h"

#include "app/content/PlaybackProgress.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

OKAVEL_REGISTER(MusicPlay)

void MusicPlay::Describe(Okavel::TypeBuilder<MusicPlay>& t) {
    t.Field("clipNames", &MusicPlay::clipNames);
    t.Field("indexmax", &MusicPlay::indexmax);
    t.Field("indexmaxscroll", &MusicPlay::indexmaxscroll);
    t.Field("audioSource", &MusicPlay::audioSource);
    t.Field("musicName", &MusicPlay::musicName);
    t.Field("slider", &MusicPlay::slider);
    t.Field("myScrollRect", &MusicPlay::myScrollRect);
    t.Field("stopimage", &MusicPlay::stopimage);
    t.Field("stopsprite", &MusicPlay::stopsprite);
    t.Field("playsprite", &MusicPlay::playsprite);
    t.Field("index", &MusicPlay::index);
    t.Field("stop", &MusicPlay::stop);
    t.Operation("StartAudio", &MusicPlay::StartAudio);
    t.Operation("IndexAdd", &MusicPlay::IndexAdd);
    t.Operation("IndexSubmit", &MusicPlay::IndexSubmit);
    t.Operation("StopAudio", &MusicPlay::StopAudio);
    t.Operation("ChangeAudioTime", &MusicPlay::ChangeAudioTime);
}

void MusicPlay::Start() {
    // A source bound in the scene wins; the object's own is only a fallback. It is stopped so that
    // nothing sounds before a song is chosen.
    if (!audioSource) audioSource = GetComponent<Okavel::AudioSource>();
    if (audioSource) audioSource->Stop();
}

void MusicPlay::StartAudio(int scrollindex) {
    if (scrollindex < 0 || static_cast<size_t>(scrollindex) >= clipNames.size()) {
        Okavel::Log::Warning(
            fmt::format("MusicPlay: no song at index {} of {}", scrollindex, clipNames.size()));
        return;
    }
    // Reached only with a valid index, so a refused call leaves the current song playing and its
    // index intact.
    index = scrollindex;
    const auto& song = clipNames[static_cast<size_t>(index)];
    if (audioSource) {
        audioSource->Stop();
        audioSource->clip = song;
        audioSource->SetTime(0);
    }
    // An empty list entry leaves the former title in place, although the source's clip is already
    // cleared.
    if (musicName && song) musicName->text = song->name;
    PlaybackProgress::Show(stopimage.Get(), playsprite);
    stop = true;
    // The strip puts the song's title one place in from the left edge.
    horizontalindex = index - 1;
    // The cast keeps the fraction: index 3 with indexmaxscroll 8 gives 2 / 8 = 0.25.
    horizontal = static_cast<float>(horizontalindex) / indexmaxscroll;
    if (myScrollRect) myScrollRect->SetHorizontalNormalizedPosition(horizontal);
    if (audioSource) audioSource->Play();
}

void MusicPlay::IndexAdd() {
    // indexmax is the highest index, not a count. At the end the last song restarts instead of
    // wrapping: with indexmax 9, both 8 and 9 lead to 9.
    StartAudio(index >= indexmax ? indexmax : index + 1);
}

void MusicPlay::IndexSubmit() {
    // Likewise, the first song restarts when there is none before it.
    StartAudio(index - 1 < 0 ? 0 : index - 1);
}

void MusicPlay::StopAudio() {
    PlaybackProgress::TogglePause(PlayerControls(), stop);
}

void MusicPlay::ChangeAudioTime() {
    PlaybackProgress::SeekToSlider(PlayerControls());
}

void MusicPlay::Update() {
    PlaybackProgress::Follow(PlayerControls(), stop);
}

// Built anew for each call, so it reflects the current references. It carries addresses of this
// component's own sprite fields and must not outlive it.
PlaybackProgress::Controls MusicPlay::PlayerControls() const {
    return {audioSource.Get(), slider.Get(), stopimage.Get(), &stopsprite, &playsprite};
}
