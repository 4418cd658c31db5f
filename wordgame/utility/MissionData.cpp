#include "wordgame/utility/MissionData.h"

#include <cmath>

namespace Brightwell::Quorrel::Utility {

int CountedStars(LevelData::StarsNumber stars) {
    const auto value = static_cast<int>(stars);
    return value >= 1 && value <= 3 ? value : 0;
}

std::shared_ptr<LevelData> MissionData::GetLevelDataById(int id) const {
    if (id <= 0 || static_cast<size_t>(id) > levelsData.size()) return nullptr;
    return levelsData[static_cast<size_t>(id) - 1];
}

int MissionData::GetStarsCount() const {
    int count = 0;
    for (const auto& level : levelsData) {
        if (level) count += CountedStars(level->starsNumber);
    }
    return count;
}

std::shared_ptr<LevelData> MissionData::GetLastReachedLevel() const {
    for (size_t i = 0; i < levelsData.size(); ++i) {
        const auto& level = levelsData[i];
        if (!level) return nullptr;
        if (i + 1 < levelsData.size()) {
            const auto& next = levelsData[i + 1];
            if (next && next->isLocked && !level->isLocked) return level;
        } else if (!level->isLocked && static_cast<size_t>(level->ID) == levelsData.size()) {
            return level;
        }
    }
    return nullptr;
}

namespace {

bool SameFloat(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool SameLevel(const std::shared_ptr<LevelData>& a, const std::shared_ptr<LevelData>& b) {
    if (!a || !b) return !a && !b;
    return a->ID == b->ID && a->isLocked == b->isLocked && a->starsNumber == b->starsNumber &&
           SameFloat(a->bestTries, b->bestTries);
}

} // namespace

bool SameRecords(const MissionDataList& a, const MissionDataList& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto& x = a[i];
        const auto& y = b[i];
        if (!x || !y) {
            if (x || y) return false;
            continue;
        }
        if (x->ID != y->ID || x->isLocked != y->isLocked || x->levelsData.size() != y->levelsData.size())
            return false;
        for (size_t k = 0; k < x->levelsData.size(); ++k) {
            if (!SameLevel(x->levelsData[k], y->levelsData[k])) return false;
        }
    }
    return true;
}

} // namespace Brightwell::Quorrel::Utility
