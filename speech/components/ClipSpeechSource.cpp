/*
 * Plays a mono clip into the speech pipeline as a coroutine. StartProduce sets the running flag
 * and starts Produce, which reads a block, scales it, hands it on and sleeps until the next frame.
 * Clearing the flag ends the loop at its next check.
 */
#include "speech/components/ClipSpeechSource.h"

#include "speech/utils/ArrayPool.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <span>

namespace Sprekto::Components {

OKAVEL_REGISTER(ClipSpeechSource)

void ClipSpeechSource::StartProduce() {
    _isProducing = true;
    StartCoroutine(Produce());
}

Okavel::Routine ClipSpeechSource::Produce() {
    auto& pool = Utils::ArrayPool<float>::Shared();
    if (!clip) {
        Okavel::Log::Error("ClipSpeechSource: no clip to play");
        OnDried();
        co_return;
    }
    if (clip->channels() != 1) {
        Okavel::Log::Error("ClipSpeechSource: reading a non-mono clip is not supported yet");
        co_return;
    }
    auto buffer = pool.Rent(std::min(clip->samples(), Utils::ArrayPool<float>::MaxArraySize));
    int left = clip->samples();
    int processed = 0;
    while (_isProducing && left > 0) {
        // The last block is usually shorter than the buffer: 10000 samples through a buffer of
        // 4096 go out as 4096, 4096 and 1808.
        const int n = std::min(left, static_cast<int>(buffer.size()));
        clip->GetData(std::span<float>(buffer.data(), static_cast<size_t>(n)), processed);
        Scale(buffer, n);
        OnSamplesReady(SamplesReadyEvent{buffer, n});
        co_await Okavel::Wait::NextFrame();
        left -= n;
        processed += n;
    }
    pool.Return(std::move(buffer));
    OnDried();
}

} // namespace Sprekto::Components
