/*
 * Scales samples in place and raises the source's events with itself as sender.
 */
#include "speech/components/SpeechSource.h"

#include <algorithm>
#include <cmath>

namespace Sprekto::Components {

OKAVEL_REGISTER(SpeechSource)

void SpeechSource::Scale(std::vector<float>& samples, int length) {
    // Clamping comes first, so 1.5 gives 32767; 0.5 gives 16383. Entries past length stay
    // untouched.
    for (int i = 0; i < length; ++i)
        samples[static_cast<size_t>(i)] =
            std::trunc(std::clamp(samples[static_cast<size_t>(i)], -1.0f, 1.0f) * 32767.0f);
}

void SpeechSource::OnSamplesReady(const SamplesReadyEvent& e) {
    SamplesReady.Invoke(this, e);
}

void SpeechSource::OnDried() {
    Dried.Invoke(this);
}

} // namespace Sprekto::Components
