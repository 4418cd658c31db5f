#include "wordgame/game/MissionButton.h"

#include "wordgame/game/MissionsManager.h"
#include "wordgame/game/UIEvents.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

#include <charconv>

namespace Brightwell::Quorrel::Game {

OKAVEL_REGISTER_AS(MissionButton, "Mission")

void MissionButton::Describe(Okavel::TypeBuilder<MissionButton>& t) {
    t.Field("ID", &MissionButton::ID);
}

int MissionButton::IdFromName(const std::string& name) {
    const auto dash = name.find('-');
    if (dash == std::string::npos || name.find('-', dash + 1) != std::string::npos) return -1;
    const std::string number = name.substr(dash + 1);
    if (number.empty()) return -1;
    int value = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return -1;
    return value;
}

void MissionButton::OnEnable() {
    const int id = IdFromName(gameObject()->name);
    if (id < 0) {
        Okavel::Log::Error("Invalid Mission Name , Run the scene again...");
    } else {
        ID = id;
    }
    if (_listening) return;
    Okavel::Transform* play = transform()->Find("PlayButton");
    auto* button = play ? play->gameObject()->GetComponent<Okavel::Button>() : nullptr;
    if (!button) return;
    _listening = true;
    button->onClick.AddListener([this] {
        if (!UIEvents::instance || !MissionsManager::instance || ID < 1) return;
        auto& missions = MissionsManager::instance->missions;
        if (ID > static_cast<int>(missions.size())) return;
        UIEvents::instance->MissionButtonEvent(&missions[static_cast<size_t>(ID) - 1]);
    });
}

} // namespace Brightwell::Quorrel::Game
