#pragma once
// Where a recognizer's audio comes from: blocks of mono samples raised on the main
// thread as floats holding signed 16-bit values, then `Dried` when nothing more
// will come. A block's buffer goes back to the shared pool as soon as the event
// returns, so listeners copy what they keep.
#include "speech/components/SharedListeners.h"

#include "platform/core/Reflection.h"

#include <vector>

namespace Sprekto::Components {

class SpeechSource;

struct SamplesReadyEvent {
    const std::vector<float>& Samples;
    int Length = 0;
};

class SpeechSource : public Okavel::Component {
    OKAVEL_COMPONENT(SpeechSource, Okavel::Component)
public:
    SharedListeners<SpeechSource*, const SamplesReadyEvent&> SamplesReady;
    SharedListeners<SpeechSource*> Dried;

    virtual int SampleRate() const { return -1; }
    virtual void StartProduce() {}
    virtual void StopProduce() {}

    // Platform samples (-1 to 1) to libvosk's scale, truncated toward zero.
    static void Scale(std::vector<float>& samples, int length);

protected:
    void OnSamplesReady(const SamplesReadyEvent& e);
    void OnDried();
};

} // namespace Sprekto::Components
