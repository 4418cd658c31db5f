/*
 * Shows the detector's state as an image colour: grey until the first event, green when speech
 * begins, red when it ends.
 */
#include "speech/components/VoiceActivityDetectorExample.h"

namespace Sprekto::Components {

OKAVEL_REGISTER(VoiceActivityDetectorExample)

void VoiceActivityDetectorExample::Start() {
    if (image) image->color = Okavel::Color{0.5f, 0.5f, 0.5f, 1};
    if (!activityDetector) return;
    activityDetector->spoke.AddListener([this] {
        if (image) image->color = Okavel::Color{0, 1, 0, 1};
    });
    activityDetector->silenced.AddListener([this] {
        if (image) image->color = Okavel::Color{1, 0, 0, 1};
    });
}

} // namespace Sprekto::Components
