#pragma once
// The checkerboard of cell backgrounds.
#include "platform/ui/Sprite.h"

#include <memory>

namespace Brightwell::Quorrel::Game {

class GridUtil {
public:
    // i is the row, j the column.
    static const std::shared_ptr<Okavel::Sprite>&
    GetGridCellBackground(int i, int j, const std::shared_ptr<Okavel::Sprite>& firstGridTile,
                          const std::shared_ptr<Okavel::Sprite>& secondGridTile) {
        return (i + j) % 2 == 0 ? firstGridTile : secondGridTile;
    }
};

} // namespace Brightwell::Quorrel::Game
