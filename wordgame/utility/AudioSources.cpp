#include "wordgame/utility/AudioSources.h"

#include "wordgame/utility/DataManager.h"

namespace Brightwell::Quorrel::Utility {

OKAVEL_REGISTER(AudioSources)

void AudioSources::Describe(Okavel::TypeBuilder<AudioSources>& t) {
    t.Field("audioSources", &AudioSources::audioSources);
    t.Field("backgroundMusic", &AudioSources::backgroundMusic);
    t.Field("increaseSFX", &AudioSources::increaseSFX);
    t.Field("dropStarSFX", &AudioSources::dropStarSFX);
    t.Field("lockedSFX", &AudioSources::lockedSFX);
    t.Field("connectedSFX", &AudioSources::connectedSFX);
    t.Field("gridCellMoveSFX", &AudioSources::gridCellMoveSFX);
    t.Field("completedSFX", &AudioSources::completedSFX);
    t.Field("starsSFX", &AudioSources::starsSFX);
    t.Field("buttonClickSFX", &AudioSources::buttonClickSFX);
    t.Field("explodeSFX", &AudioSources::explodeSFX);
    t.Field("awwSFX", &AudioSources::awwSFX);
    t.Operation("PlayButtonClickSFX", &AudioSources::PlayButtonClickSFX);
    t.Operation("PlayBackgroundMusic", &AudioSources::PlayBackgroundMusic);
    t.Operation("SetUpMuteValues", &AudioSources::SetUpMuteValues);
}

void AudioSources::Start() {
    if (!IsInstance()) return;
    SetUpMuteValues();
    PlayBackgroundMusic();
}

Okavel::AudioSource* AudioSources::MusicAudioSource() const {
    return audioSources.empty() ? nullptr : audioSources[0].Get();
}

Okavel::AudioSource* AudioSources::SFXAudioSource() const {
    return audioSources.size() < 2 ? nullptr : audioSources[1].Get();
}

void AudioSources::SetUpMuteValues() {
    if (!DataManager::instance) return;
    if (auto* music = MusicAudioSource()) music->mute = DataManager::instance->LoadMusicMuteValue();
    if (auto* sfx = SFXAudioSource()) sfx->mute = DataManager::instance->LoadSFXMuteValue();
}

void AudioSources::PlayBackgroundMusic() {
    auto* music = MusicAudioSource();
    if (!music || !backgroundMusic) return;
    music->clip = backgroundMusic;
    music->loop = true;
    music->Play();
}

void AudioSources::PlaySFXClip(const Clip& clip, bool stopCurrentClip) {
    auto* sfx = SFXAudioSource();
    if (!clip || !sfx) return;
    if (stopCurrentClip) sfx->Stop();
    sfx->PlayOneShot(clip);
}

} // namespace Brightwell::Quorrel::Utility
