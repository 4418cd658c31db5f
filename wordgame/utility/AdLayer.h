#pragma once
// The advertisement layer the word game reports its moments to. This app shows
// children no advertising: the layer keeps what it was told (for the developer
// log and the tests), and a reward asked for (a booster renewed, more time,
// one more life) is granted at once, after the dialog's own closing animation,
// so that no "Yes" button is a dead end.
#include "platform/core/EventList.h"
#include "platform/core/Reflection.h"
#include "platform/core/Singleton.h"

#include <string>
#include <vector>

namespace AdPackage {

struct AdEvent {
    enum class Event {
        ON_SHOW_WIN_DIALOG = 0,
        ON_SHOW_PAUSE_DIALOG = 1,
        ON_SHOW_RESET_GAME_DIALOG = 2,
        ON_SHOW_Play_CONFIRM_GAME_DIALOG = 3,
        ON_SHOW_TIMEOUT_DIALOG = 4,
        ON_RENEW_BOOSTER = 5,
        ON_SHOW_EXIT_DIALOG = 6,
        ON_LOAD_MAIN_SCENE = 7,
        ON_LOAD_SETTINGS_SCENE = 8,
        ON_LOAD_MISSIONS_SCENE = 9,
        ON_LOAD_LEVELS_SCENE = 10,
        ON_LOAD_GAME_SCENE = 11,
    };
};

class AdLayer : public Okavel::Singleton<AdLayer, true> {
    OKAVEL_COMPONENT(AdLayer, Okavel::Component)
public:
    // What the layer received, oldest first: event names and "HideAdvertisements".
    std::vector<std::string> received;

    // How long the reward waits: the dialogs' closing animation (0.2 s) and a breath.
    static constexpr double kRewardDelay = 0.3;

    // Both are safe to call without a layer in the scene. A reward is invoked
    // as it was when raised, on a timer of rewardOwner (so it ends with that
    // component); without an owner it is invoked at once.
    static void RaiseEvent(AdEvent::Event event, const Okavel::EventList<>* reward = nullptr,
                           Okavel::Component* rewardOwner = nullptr);
    static void HideAdvertisements();

    static void Describe(Okavel::TypeBuilder<AdLayer>&) {}
};

} // namespace AdPackage

OKAVEL_ENUM_NAMES(AdPackage::AdEvent::Event,
                  {"ON_SHOW_WIN_DIALOG", AdPackage::AdEvent::Event::ON_SHOW_WIN_DIALOG},
                  {"ON_SHOW_PAUSE_DIALOG", AdPackage::AdEvent::Event::ON_SHOW_PAUSE_DIALOG},
                  {"ON_SHOW_RESET_GAME_DIALOG", AdPackage::AdEvent::Event::ON_SHOW_RESET_GAME_DIALOG},
                  {"ON_SHOW_Play_CONFIRM_GAME_DIALOG",
                   AdPackage::AdEvent::Event::ON_SHOW_Play_CONFIRM_GAME_DIALOG},
                  {"ON_SHOW_TIMEOUT_DIALOG", AdPackage::AdEvent::Event::ON_SHOW_TIMEOUT_DIALOG},
                  {"ON_RENEW_BOOSTER", AdPackage::AdEvent::Event::ON_RENEW_BOOSTER},
                  {"ON_SHOW_EXIT_DIALOG", AdPackage::AdEvent::Event::ON_SHOW_EXIT_DIALOG},
                  {"ON_LOAD_MAIN_SCENE", AdPackage::AdEvent::Event::ON_LOAD_MAIN_SCENE},
                  {"ON_LOAD_SETTINGS_SCENE", AdPackage::AdEvent::Event::ON_LOAD_SETTINGS_SCENE},
                  {"ON_LOAD_MISSIONS_SCENE", AdPackage::AdEvent::Event::ON_LOAD_MISSIONS_SCENE},
                  {"ON_LOAD_LEVELS_SCENE", AdPackage::AdEvent::Event::ON_LOAD_LEVELS_SCENE},
                  {"ON_LOAD_GAME_SCENE", AdPackage::AdEvent::Event::ON_LOAD_GAME_SCENE})
