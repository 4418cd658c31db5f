#include "wordgame/utility/AdLayer.h"

#include "platform/core/Log.h"

namespace AdPackage {

OKAVEL_REGISTER(AdLayer)

void AdLayer::RaiseEvent(AdEvent::Event event, const Okavel::EventList<>*) {
    // An inactive provider never shows an advertisement, so a reward is never paid.
    const std::string name = Okavel::EnumToString(event);
    Okavel::Log::Info("Ad event " + name);
    if (instance) instance->received.push_back(name);
}

void AdLayer::HideAdvertisements() {
    if (instance) instance->received.push_back("HideAdvertisements");
}

} // namespace AdPackage
