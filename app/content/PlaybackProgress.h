#pragma once
// The song and talk players' slider: it follows the play position, and a clip
// that reaches its end leaves its source paused at the start.
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"

namespace PlaybackProgress {

// Moves the slider to the source's position over its clip's length; at the end
// (position at the length, or a source that stopped by itself while the player
// still thought it was playing) rewinds source and slider to 0 and returns true.
// Nothing happens while the source has no clip.
bool Follow(Okavel::AudioSource* source, Okavel::Slider* slider, bool playing);

} // namespace PlaybackProgress
