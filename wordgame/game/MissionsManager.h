#pragma once
// The catalogue of missions, levels and words, and the learner's current
// choice. One instance lives for the whole process.
#include "wordgame/game/Mission.h"

#include "platform/core/Reflection.h"
#include "platform/core/Singleton.h"

#include <string>
#include <vector>

namespace Brightwell::Quorrel::Game {

class MissionsManager : public Okavel::Singleton<MissionsManager, true> {
    OKAVEL_COMPONENT(MissionsManager, Okavel::Component)
public:
    using Mission = Game::Mission;

    std::vector<Mission> missions;
    int selectedMissionID = -1;
    int selectedLevelID = -1;
    bool testMode = false;
    // A catalogue file (resource path of a JSON file, without extension) read at
    // start-up when the scene lists no missions of its own.
    std::string catalogue;

    void Init();
    // Lookups return null for -1 and for empty lists; any other identifier
    // outside the list raises Okavel::ArgumentOutOfRangeException.
    Mission* GetMissionByID(int ID);
    Mission* GetSelectedMission();
    Mission::Level* GetCurrentMissionLevelByID(int ID);
    Mission::Level* GetSelectedLevel();
    int GetMissionsStarsCount() const;

    static void Describe(Okavel::TypeBuilder<MissionsManager>& t);

protected:
    void Awake() override;
};

} // namespace Brightwell::Quorrel::Game
