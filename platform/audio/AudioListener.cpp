#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace Okavel {

OKAVEL_REGISTER(AudioListener)

void AudioListener::GetOutputData(std::span<float> samples, int channel) {
    AudioSystem::Instance().GetOutputData(samples.data(), static_cast<int>(samples.size()), channel);
}

} // namespace Okavel
