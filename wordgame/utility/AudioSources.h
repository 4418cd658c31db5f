#pragma once
// The word game's one sound player: the first audio source of its object plays
// the background music, the second the sound effects, which overlap. Mute
// states come from the stored settings. Kept small on purpose: the settings
// screen and the music flow grow it.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/core/Singleton.h"

#include <memory>
#include <vector>

namespace Brightwell::Quorrel::Utility {

class AudioSources : public Okavel::Singleton<AudioSources, true> {
    OKAVEL_COMPONENT(AudioSources, Okavel::Component)
public:
    using Clip = std::shared_ptr<Okavel::AudioClip>;

    std::vector<Okavel::Ref<Okavel::AudioSource>> audioSources;
    Clip backgroundMusic;
    Clip increaseSFX, dropStarSFX, lockedSFX, connectedSFX, gridCellMoveSFX, completedSFX, starsSFX,
        buttonClickSFX, explodeSFX, awwSFX;

    // Plays once on the effects source; stopCurrentClip silences what it was playing first.
    void PlaySFXClip(const Clip& clip, bool stopCurrentClip);
    void PlayIncreaseSFX() { PlaySFXClip(increaseSFX, false); }
    void PlayDropStarSFX() { PlaySFXClip(dropStarSFX, false); }
    void PlayLockedSFX() { PlaySFXClip(lockedSFX, false); }
    void PlayConnectedSFX() { PlaySFXClip(connectedSFX, false); }
    void PlayGridCellMoveSFX() { PlaySFXClip(gridCellMoveSFX, false); }
    void PlayCompletedSFX() { PlaySFXClip(completedSFX, false); }
    void PlayStarsSFX() { PlaySFXClip(starsSFX, false); }
    void PlayButtonClickSFX() { PlaySFXClip(buttonClickSFX, false); }
    void PlayExplodeSFX() { PlaySFXClip(explodeSFX, false); }
    void PlayAWWSFX() { PlaySFXClip(awwSFX, false); }
    void PlayBackgroundMusic();
    void SetUpMuteValues();
    Okavel::AudioSource* MusicAudioSource() const;
    Okavel::AudioSource* SFXAudioSource() const;

    // For callers that may run without the sound player in the scene.
    template <void (AudioSources::*Play)()> static void Safely() {
        if (instance) (instance->*Play)();
    }

    static void Describe(Okavel::TypeBuilder<AudioSources>& t);

protected:
    void Start() override;
};

} // namespace Brightwell::Quorrel::Utility
