#pragma once
// The authored catalogue records, reached as MissionsManager::Mission,
// Mission::Level and Level::Word. Identifiers are 1-based positions, rewritten
// by MissionsManager::Init.
//
// Sprites and clips are held as resource paths (relative to the content folder,
// without extension) until the platform's image and audio layers provide their
// asset types; the catalogue loader checks that each path names a file.
#include <string>
#include <vector>

namespace Brightwell::Quorrel::Game {

struct Mission {
    struct Level {
        struct Word {
            // One letter cell of the grid; created by the grid, never authored.
            struct Letter {
                char16_t value = 0;
            };

            std::string text;
            std::string picture;
            std::string clip;
        };

        int ID = -1;
        std::vector<Word> words;
    };

    int ID = -1;
    int starsTimePeriod = 50;
    std::string firstGridTile;
    std::string secondGridTile;
    std::string bombSprite;
    std::string blockSprite;
    int numberOfCols = 7;
    int numberOfRows = 7;
    std::vector<Level> levels;

    // Stars earned over this mission's levels, from the progress in use.
    int GetStarsCount() const;
};

} // namespace Brightwell::Quorrel::Game
