#pragma once
// Shows the detector's state as a colour: grey at first, green while speech is
// heard, red once it stops.
#include "speech/components/VoiceActivityDetector.h"

#include "platform/ui/Image.h"

namespace Sprekto::Components {

class VoiceActivityDetectorExample : public Okavel::Component {
    OKAVEL_COMPONENT(VoiceActivityDetectorExample, Okavel::Component)
public:
    Okavel::Ref<VoiceActivityDetector> activityDetector;
    Okavel::Ref<Okavel::Image> image;

    static void Describe(Okavel::TypeBuilder<VoiceActivityDetectorExample>& t) {
        t.Field("activityDetector", &VoiceActivityDetectorExample::activityDetector);
        t.Field("image", &VoiceActivityDetectorExample::image);
    }

protected:
    void Start() override;
};

} // namespace Sprekto::Components
