/*
 * Looks clips up and restarts a source with them; the two steps are separate, so a failed lookup
 * still reaches the player as a null clip.
 */
#include "app/content/ClipPlayer.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace ClipPlayer {

std::shared_ptr<Okavel::AudioClip> Find(const std::string& path) {
    auto clip = Okavel::Resources::Load<Okavel::AudioClip>(path);
    if (!clip) Okavel::Log::Warning("No clip is packaged at \"" + path + "\"");
    return clip;
}

void PlayFromStart(Okavel::AudioSource* source, std::shared_ptr<Okavel::AudioClip> clip) {
    if (!source) {
        Okavel::Log::Warning("No audio source to play \"" + (clip ? clip->name : std::string()) + "\" on");
        return;
    }
    source->Stop();
    // A null clip is assigned too, so a wrong name does not replay the previous sound.
    source->clip = std::move(clip);
    source->SetTime(0);
    source->Play();
}

} // namespace ClipPlayer
