#pragma once
// Progress of one level. Reached as DataManager::LevelData; its layout and
// member names are part of the saved file formats.
#include <cstdint>
#include <limits>

namespace Brightwell::Quorrel::Utility {

struct LevelData {
    // Stored as an int; files may carry values outside the named ones.
    enum class StarsNumber : std::int32_t { ZERO = 0, ONE = 1, TWO = 2, THREE = 3 };

    int ID = 0;
    bool isLocked = true;
    StarsNumber starsNumber = StarsNumber::ZERO;
    // +infinity until the level is first completed.
    float bestTries = std::numeric_limits<float>::infinity();

    bool operator==(const LevelData&) const = default;
};

} // namespace Brightwell::Quorrel::Utility
