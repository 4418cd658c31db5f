#include "wordgame/utility/AdLayer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace AdPackage {

OKAVEL_REGISTER(AdLayer)

void AdLayer::RaiseEvent(AdEvent::Event event, const Okavel::EventList<>* reward, Okavel::Component* rewardOwner) {
    const std::string name = Okavel::EnumToString(event);
    Okavel::Log::Info("Ad event " + name);
    if (instance) instance->received.push_back(name);
    if (event != AdEvent::Event::ON_RENEW_BOOSTER || !reward) return;
    if (!rewardOwner) {
        reward->Invoke();
        return;
    }
    rewardOwner->gameObject()->engine().AddTimer(
        rewardOwner, [granted = *reward] { granted.Invoke(); }, kRewardDelay, 0);
}

void AdLayer::HideAdvertisements() {
    if (instance) instance->received.push_back("HideAdvertisements");
}

} // namespace AdPackage
