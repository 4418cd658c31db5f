#pragma once
// The authored catalogue records, reached as MissionsManager::Mission,
// Mission::Level and Level::Word. Identifiers are 1-based positions, rewritten
// by MissionsManager::Init. Sprites and clips are packaged resources, shared
// with every other user of the same path.
#include "platform/audio/AudioClip.h"
#include "platform/ui/Sprite.h"

#include <memory>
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
            std::shared_ptr<Okavel::Sprite> picture;
            std::shared_ptr<Okavel::AudioClip> clip;
        };

        int ID = -1;
        std::vector<Word> words;
    };

    int ID = -1;
    int starsTimePeriod = 50;
    std::shared_ptr<Okavel::Sprite> firstGridTile;
    std::shared_ptr<Okavel::Sprite> secondGridTile;
    std::shared_ptr<Okavel::Sprite> bombSprite;
    std::shared_ptr<Okavel::Sprite> blockSprite;
    int numberOfCols = 7;
    int numberOfRows = 7;
    std::vector<Level> levels;

    // Stars earned over this mission's levels, from the progress in use.
    int GetStarsCount() const;
};

} // namespace Brightwell::Quorrel::Game
