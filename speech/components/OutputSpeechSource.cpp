#include "speech/components/OutputSpeechSource.h"

#include "speech/utils/ArrayPool.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSettings.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <span>

namespace Sprekto::Components {

OKAVEL_REGISTER(OutputSpeechSource)

int OutputSpeechSource::SampleRate() const {
    return Okavel::AudioSettings::outputSampleRate();
}

void OutputSpeechSource::Update() {
    if (!_isProducing) return;
    _samplesLeft += static_cast<int>(Okavel::Engine::Current().deltaTime() * SampleRate());
    if (_samplesLeft < MinSamples) return;
    const int n = std::min(_samplesLeft, Utils::ArrayPool<float>::MaxArraySize);
    auto& pool = Utils::ArrayPool<float>::Shared();
    auto buffer = pool.Rent(n);
    // The latest n samples: filling the whole (longer) buffer would put older
    // output in front of the n that are sent.
    Okavel::AudioListener::GetOutputData(std::span<float>(buffer.data(), static_cast<size_t>(n)), channel);
    Scale(buffer, n);
    OnSamplesReady(SamplesReadyEvent{buffer, n});
    pool.Return(std::move(buffer));
    _samplesLeft -= n;
}

} // namespace Sprekto::Components
