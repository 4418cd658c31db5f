#include "wordgame/game/SceneStartup.h"

#include "wordgame/utility/AdLayer.h"

#include "platform/core/Engine.h"

#include <map>
#include <string>

namespace Brightwell::Quorrel::Game {

OKAVEL_REGISTER(SceneStartup)

void SceneStartup::ShowAd() {
    using Event = AdPackage::AdEvent::Event;
    static const std::map<std::string, Event> events{{"Main", Event::ON_LOAD_MAIN_SCENE},
                                                     {"Settings", Event::ON_LOAD_SETTINGS_SCENE},
                                                     {"Missions", Event::ON_LOAD_MISSIONS_SCENE},
                                                     {"Levels", Event::ON_LOAD_LEVELS_SCENE},
                                                     {"Game", Event::ON_LOAD_GAME_SCENE}};
    if (!Okavel::Engine::HasCurrent()) return;
    auto it = events.find(Okavel::Engine::Current().ActiveScene().name);
    if (it != events.end()) AdPackage::AdLayer::RaiseEvent(it->second);
}

void SceneStartup::OnDestroy() {
    AdPackage::AdLayer::HideAdvertisements();
}

} // namespace Brightwell::Quorrel::Game
