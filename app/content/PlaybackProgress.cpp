#include "app/content/PlaybackProgress.h"

namespace PlaybackProgress {

bool Follow(Okavel::AudioSource* source, Okavel::Slider* slider, bool playing) {
    if (!source || !source->clip || source->clip->length() <= 0) return false;
    float progress = source->time() / source->clip->length();
    bool ranOut = playing && !source->isPlaying();
    if (progress < 1 && !ranOut) {
        if (slider) slider->SetValueWithoutNotify(progress);
        return false;
    }
    // Rewinding must not start the clip again: a stopped source keeps the position for its next Play.
    source->Stop();
    source->SetTime(0);
    if (slider) slider->SetValueWithoutNotify(0);
    return true;
}

} // namespace PlaybackProgress
