/*
 * Builds a clip path from a word or from three pinyin parts, then looks it up and plays it on the
 * source fetched in Awake.
 */
#include "app/content/AudioResources.h"

#include "app/content/ClipPlayer.h"

#include "platform/core/GameObject.h"

OKAVEL_REGISTER(AudioResources)

void AudioResources::Awake() {
    _source = GetComponent<Okavel::AudioSource>();
}

void AudioResources::StartAudio(const std::string& name) {
    ClipPlayer::PlayFromStart(_source.Get(), ClipPlayer::Find(FolderLocationSounds + name));
}

void AudioResources::Pinyin(const std::string& up, const std::string& down, const std::string& right) {
    // Stored before the lookup, so it names the last requested tone even when no clip is found
    // there.
    PinyinFolderLocation = "Pinyin/" + up + "/" + down + "/" + right;
    ClipPlayer::PlayFromStart(_source.Get(), ClipPlayer::Find(PinyinFolderLocation));
}
