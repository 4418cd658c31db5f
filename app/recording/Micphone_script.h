#pragma once
// The record-and-listen button pair of the reading scenes: MicRecord toggles
// recording the learner's voice into a looping 20-second clip (the button's
// picture shows it is recording); MicPlay stops and plays the recording back.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

#include <memory>

class Micphone_script : public Okavel::Component {
    OKAVEL_COMPONENT(Micphone_script, Okavel::Component)
public:
    static constexpr int clipSeconds = 20;
    static constexpr int anyRateFrequency = 44100;

    bool micConnected = false;
    int minFreq = 0, maxFreq = 0;
    Okavel::Ref<Okavel::AudioSource> goAudioSource;
    Okavel::Ref<Okavel::Image> RecordImage;
    std::shared_ptr<Okavel::Sprite> recordImage;
    std::shared_ptr<Okavel::Sprite> recordImage_p;
    Okavel::Ref<Okavel::GameObject> Microphone_waring;

    void MicRecord();
    void MicPlay();

    static void Describe(Okavel::TypeBuilder<Micphone_script>& t) {
        t.Field("recordImage", &Micphone_script::recordImage)
            .Field("recordImage_p", &Micphone_script::recordImage_p)
            .Field("Microphone_waring", &Micphone_script::Microphone_waring);
        t.Operation("MicRecord", &Micphone_script::MicRecord).Operation("MicPlay", &Micphone_script::MicPlay);
    }

protected:
    void Start() override;

private:
    void Show(const std::shared_ptr<Okavel::Sprite>& sprite);
};
