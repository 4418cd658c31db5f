#include "wordgame/game/MissionBackground.h"

#include "wordgame/game/MissionsManager.h"

#include "platform/core/GameObject.h"

namespace Brightwell::Quorrel::Game {

OKAVEL_REGISTER(MissionBackground)

void MissionBackground::Describe(Okavel::TypeBuilder<MissionBackground>& t) {
    t.Field("image", &MissionBackground::image);
    t.Field("backgrounds", &MissionBackground::backgrounds);
    t.Operation("ShowSelectedMission", &MissionBackground::ShowSelectedMission);
}

// The selection is made before the screen's first frame, so it is read at start.
void MissionBackground::Start() {
    if (!image) image = GetComponent<Okavel::Image>();
    ShowSelectedMission();
}

void MissionBackground::ShowSelectedMission() {
    if (!image || !MissionsManager::instance) return;
    const int id = MissionsManager::instance->selectedMissionID;
    if (id < 1 || id > static_cast<int>(backgrounds.size())) return;
    if (const auto& picture = backgrounds[static_cast<size_t>(id) - 1]) image->sprite = picture;
}

} // namespace Brightwell::Quorrel::Game
