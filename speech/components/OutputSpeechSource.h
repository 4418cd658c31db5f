#pragma once
// The app's own sound output as a speech source: once a frame it owes the
// frame's worth of output samples, and sends the latest ones of a channel when at
// least MinSamples are owed.
#include "speech/components/SpeechSource.h"

namespace Sprekto::Components {

class OutputSpeechSource : public SpeechSource {
    OKAVEL_COMPONENT(OutputSpeechSource, SpeechSource)
public:
    static constexpr int MinSamples = 4096;
    int channel = 0;

    int SampleRate() const override;
    void StartProduce() override { _isProducing = true; }
    void StopProduce() override {
        _isProducing = false;
        _samplesLeft = 0;
    }

    static void Describe(Okavel::TypeBuilder<OutputSpeechSource>& t) {
        t.Field("channel", &OutputSpeechSource::channel);
    }

protected:
    void Update() override;

private:
    bool _isProducing = false;
    int _samplesLeft = 0;
};

} // namespace Sprekto::Components
