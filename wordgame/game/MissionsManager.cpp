#include "wordgame/game/MissionsManager.h"

#include "wordgame/game/MissionCatalogue.h"
#include "wordgame/utility/DataManager.h"

#include "platform/core/Errors.h"
#include "platform/core/Resources.h"

#include <fmt/format.h>

namespace Brightwell::Quorrel::Game {

using Utility::DataManager;

namespace {

template <typename List> auto& At(List& list, int ID, const char* what) {
    if (ID < 1 || static_cast<size_t>(ID) > list.size()) {
        throw Okavel::ArgumentOutOfRangeException(
            fmt::format("{} {} is outside 1..{}", what, ID, list.size()));
    }
    return list[static_cast<size_t>(ID) - 1];
}

} // namespace

void MissionsManager::Describe(Okavel::TypeBuilder<MissionsManager>& t) {
    t.Field("missions", &MissionsManager::missions);
    t.Field("selectedMissionID", &MissionsManager::selectedMissionID);
    t.Field("selectedLevelID", &MissionsManager::selectedLevelID);
    t.Field("testMode", &MissionsManager::testMode);
    t.Field("catalogue", &MissionsManager::catalogue);
    t.Operation("Init", &MissionsManager::Init);
}

void MissionsManager::Awake() {
    if (!ClaimInstance()) return;
    if (missions.empty() && !catalogue.empty()) {
        if (auto loaded = MissionCatalogue::Load(Okavel::Resources::Root() / (catalogue + ".json"))) {
            missions = std::move(*loaded);
        }
    }
    Init();
}

void MissionsManager::Init() {
    for (size_t i = 0; i < missions.size(); ++i) {
        missions[i].ID = static_cast<int>(i) + 1;
        for (size_t j = 0; j < missions[i].levels.size(); ++j)
            missions[i].levels[j].ID = static_cast<int>(j) + 1;
    }
}

Mission* MissionsManager::GetMissionByID(int ID) {
    if (ID == -1 || missions.empty()) return nullptr;
    return &At(missions, ID, "Mission");
}

Mission* MissionsManager::GetSelectedMission() {
    return GetMissionByID(selectedMissionID);
}

Mission::Level* MissionsManager::GetCurrentMissionLevelByID(int ID) {
    Mission* mission = GetSelectedMission();
    if (ID == -1 || !mission || mission->levels.empty()) return nullptr;
    return &At(mission->levels, ID, "Level");
}

Mission::Level* MissionsManager::GetSelectedLevel() {
    return GetCurrentMissionLevelByID(selectedLevelID);
}

int MissionsManager::GetMissionsStarsCount() const {
    if (!DataManager::instance) return 0;
    int count = 0;
    for (const auto& mission : DataManager::instance->finalizedMissionsData) {
        if (mission) count += mission->GetStarsCount();
    }
    return count;
}

int Mission::GetStarsCount() const {
    if (!DataManager::instance) return 0;
    const auto data = DataManager::GetMissionDataById(ID, DataManager::instance->finalizedMissionsData);
    return data ? data->GetStarsCount() : 0;
}

OKAVEL_REGISTER(MissionsManager)

} // namespace Brightwell::Quorrel::Game
