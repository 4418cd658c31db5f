#pragma once
// Plays a vocabulary clip by name under a folder prefix, or one tone of a pinyin
// syllable ("Pinyin/<initial>/<final>/<tone>"), remembering the tone's path.
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"

#include <string>

class AudioResources : public Okavel::Component {
    OKAVEL_COMPONENT(AudioResources, Okavel::Component)
public:
    // Joined to the clip name as it is: "Words/" + "cat", but "Words" + "cat".
    std::string FolderLocationSounds;
    std::string clipName;
    std::string PinyinUp;
    std::string PinyinDown;
    std::string PinyinRight;
    std::string PinyinFolderLocation;

    void StartAudio(const std::string& clipName);
    void Pinyin(const std::string& PinyinUp, const std::string& PinyinDown, const std::string& PinyinRight);

    static void Describe(Okavel::TypeBuilder<AudioResources>& t) {
        t.Field("FolderLocationSounds", &AudioResources::FolderLocationSounds);
        t.Field("clipName", &AudioResources::clipName);
        t.Field("PinyinUp", &AudioResources::PinyinUp);
        t.Field("PinyinDown", &AudioResources::PinyinDown);
        t.Field("PinyinRight", &AudioResources::PinyinRight);
        t.Field("PinyinFolderLocation", &AudioResources::PinyinFolderLocation);
        t.Operation("StartAudio", &AudioResources::StartAudio);
        t.Operation("Pinyin", &AudioResources::Pinyin);
    }

protected:
    void Awake() override;

private:
    Okavel::Ref<Okavel::AudioSource> _source;
};
