#pragma once
// What the song list and the one-clip player share: a pause button that
// toggles and shows its picture, a slider that seeks and follows the play
// position, and a clip that reaches its end leaving its source paused at the
// start with the paused picture shown.
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <memory>

namespace PlaybackProgress {

struct Controls {
    Okavel::AudioSource* source = nullptr;
    Okavel::Slider* slider = nullptr;
    Okavel::Image* button = nullptr;
    const std::shared_ptr<Okavel::Sprite>* pausedPicture = nullptr;
    const std::shared_ptr<Okavel::Sprite>* playingPicture = nullptr;
};

// Shows the picture on the pause button, when there is one.
void Show(Okavel::Image* button, const std::shared_ptr<Okavel::Sprite>& picture);
// The pause button: pauses when playing, else plays on; playing follows.
void TogglePause(const Controls& c, bool& playing);
// The slider's change handler: the position is the clip's length times the slider.
void SeekToSlider(const Controls& c);
// Every frame: the slider follows the position; at the end (position at the
// length, or a source that stopped by itself while playing) source and slider
// rewind to 0, playing turns false and the paused picture shows. Nothing
// happens while the source has no clip.
void Follow(const Controls& c, bool& playing);

} // namespace PlaybackProgress
