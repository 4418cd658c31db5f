#pragma once
// What the read-aloud players share: a clip looked up by its packaged path
// replaces whatever the source was playing and starts from its beginning.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

#include <memory>
#include <string>

namespace ClipPlayer {

// Null when nothing is packaged at the path.
std::shared_ptr<Okavel::AudioClip> Find(const std::string& path);
// Stops the source, gives it the clip (none when missing) and plays it from the start.
void PlayFromStart(Okavel::AudioSource* source, std::shared_ptr<Okavel::AudioClip> clip);

} // namespace ClipPlayer
