/*
 * Finds a card's clip and picture through the shared helpers and hands them to the object's audio
 * source and the bound renderer. Awake must run first, as it fetches the source that both
 * operations use.
 */
#include "app/content/AudioPlayResources.h"

#include "app/content/ClipPlayer.h"
#include "app/content/FolderSprites.h"

#include "platform/core/GameObject.h"

OKAVEL_REGISTER(AudioPlayResources)

void AudioPlayResources::Awake() {
    _source = GetComponent<Okavel::AudioSource>();
}

void AudioPlayResources::StartAudio() {
    ClipPlayer::PlayFromStart(_source.Get(), ClipPlayer::Find(FolderLocationSounds + clipName));
}

void AudioPlayResources::StartImage(int index) {
    // Stopping comes before the lookups, so a rejected index leaves silence, not the previous
    // card's sound.
    if (_source) _source->Stop();
    auto clip = ClipPlayer::Find(FolderLocationSounds + clipName);
    auto picture = FolderSprites::At(FolderLocationImage, index);
    // An index outside the listing stops the card: no picture change, no sound.
    if (!picture.listed) return;
    ImageSpriteAtlas = picture.sprite;
    if (VocabularyImage) VocabularyImage->sprite = std::move(picture.sprite);
    ClipPlayer::PlayFromStart(_source.Get(), std::move(clip));
}
