#include "app/content/PlaybackProgress.h"

namespace PlaybackProgress {

void Show(Okavel::Image* button, const std::shared_ptr<Okavel::Sprite>& picture) {
    if (button) button->sprite = picture;
}

void TogglePause(const Controls& c, bool& playing) {
    if (!c.source) return;
    if (playing) {
        c.source->Pause();
        playing = false;
        Show(c.button, *c.pausedPicture);
        return;
    }
    c.source->UnPause();
    // A clip that ended rests stopped at its start; the button plays it again.
    if (!c.source->isPlaying()) c.source->Play();
    playing = true;
    Show(c.button, *c.playingPicture);
}

void SeekToSlider(const Controls& c) {
    if (!c.source || !c.source->clip || !c.slider) return;
    c.source->SetTime(c.source->clip->length() * c.slider->value());
}

void Follow(const Controls& c, bool& playing) {
    auto* source = c.source;
    if (!source || !source->clip || source->clip->length() <= 0) return;
    float progress = source->time() / source->clip->length();
    bool ranOut = playing && !source->isPlaying();
    if (progress < 1 && !ranOut) {
        if (c.slider) c.slider->SetValueWithoutNotify(progress);
        return;
    }
    // Stopped, not paused, so that nothing resumes by itself; the next Play starts at 0.
    source->Stop();
    source->SetTime(0);
    if (c.slider) c.slider->SetValueWithoutNotify(0);
    playing = false;
    Show(c.button, *c.pausedPicture);
}

} // namespace PlaybackProgress
