/*
 * Declares a component that pairs a sound folder and clip name with a picture folder and an index
 * chosen by the caller. StartAudio replays the sound alone, while StartImage changes the picture
 * first and then plays the same clip.
 */
#pragma once
// A vocabulary card: its picture from a folder by index and its clip by name,
// shown and played together.
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/ui/SpriteRenderer.h"

#include <memory>
#include <string>

class AudioPlayResources : public Okavel::Component {
    OKAVEL_COMPONENT(AudioPlayResources, Okavel::Component)
public:
    // Put directly in front of clipName with no separator added, so it needs its own trailing
    // slash.
    std::string FolderLocationSounds;
    std::string FolderLocationImage;
    std::string clipName;
    int number = 0;
    Okavel::Ref<Okavel::SpriteRenderer> VocabularyImage;
    // The picture of the last listed index, shared with the renderer; null when that file did not
    // decode.
    std::shared_ptr<Okavel::Sprite> ImageSpriteAtlas;

    void StartAudio();
    void StartImage(int number);

    static void Describe(Okavel::TypeBuilder<AudioPlayResources>& t) {
        t.Field("FolderLocationSounds", &AudioPlayResources::FolderLocationSounds);
        t.Field("FolderLocationImage", &AudioPlayResources::FolderLocationImage);
        t.Field("clipName", &AudioPlayResources::clipName);
        t.Field("number", &AudioPlayResources::number);
        t.Field("VocabularyImage", &AudioPlayResources::VocabularyImage);
        t.Field("ImageSpriteAtlas", &AudioPlayResources::ImageSpriteAtlas);
        t.Operation("StartAudio", &AudioPlayResources::StartAudio);
        t.Operation("StartImage", &AudioPlayResources::StartImage);
    }

protected:
    void Awake() override;

private:
    Okavel::Ref<Okavel::AudioSource> _source;
};
