#pragma once
// A stored clip fed to the recognizer one block per frame, as fast as frames
// come; `Dried` when the clip is used up or delivery was stopped.
#include "speech/components/SpeechSource.h"

#include "platform/audio/AudioClip.h"

#include <memory>

namespace Sprekto::Components {

class ClipSpeechSource : public SpeechSource {
    OKAVEL_COMPONENT(ClipSpeechSource, SpeechSource)
public:
    std::shared_ptr<Okavel::AudioClip> clip;

    int SampleRate() const override { return clip ? clip->frequency() : -1; }
    void StartProduce() override;
    void StopProduce() override { _isProducing = false; }

    static void Describe(Okavel::TypeBuilder<ClipSpeechSource>& t) {
        t.Field("clip", &ClipSpeechSource::clip);
    }

private:
    Okavel::Routine Produce();
    bool _isProducing = false;
};

} // namespace Sprekto::Components
