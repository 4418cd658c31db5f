#pragma once
// Progress of one mission and its levels. Reached as DataManager::MissionData.
// Records are shared: screens keep pointers into the list in use and change the
// fields in place before asking for a save.
#include "wordgame/utility/LevelData.h"

#include <memory>
#include <vector>

namespace Brightwell::Quorrel::Utility {

struct MissionData {
    int ID = 0;
    bool isLocked = true;
    std::vector<std::shared_ptr<LevelData>> levelsData;

    std::shared_ptr<LevelData> GetLevelDataById(int ID) const;
    int GetStarsCount() const;
    std::shared_ptr<LevelData> GetLastReachedLevel() const;
};

using MissionDataList = std::vector<std::shared_ptr<MissionData>>;

// Stars 1 to 3 count as themselves; anything else counts nothing.
int CountedStars(LevelData::StarsNumber stars);

// Deep comparison, for tests and for tools that check a file against memory.
bool SameRecords(const MissionDataList& a, const MissionDataList& b);

} // namespace Brightwell::Quorrel::Utility
