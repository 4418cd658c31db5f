#pragma once
// One square of the letter grid: its background tile (the object's image), the
// cover shown while it is part of the selection, the overlay that shows a bomb
// or the used-up block, and the letter tile standing on it.
#include "wordgame/game/Mission.h"

#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"

#include <optional>

namespace Brightwell::Quorrel::Game {

class GridCell : public Okavel::Component {
    OKAVEL_COMPONENT(GridCell, Okavel::Component)
public:
    using Letter = Mission::Level::Word::Letter;

    int index = -1;
    Okavel::Ref<Okavel::GameObject> content;
    Okavel::Ref<Okavel::Image> cover;
    bool isDisabled = false;
    bool currentlyUsed = false;
    bool isBomb = false;
    Okavel::Ref<Okavel::GameObject> child;
    std::optional<Letter> letter;

    void Reset();
    void EnableCover();
    void DisableCover();
    void SetCoverColor(Okavel::Color color);
    // Used up: the letter goes, the block sprite takes its place (grown in by
    // ScaleChild), and ray casts stop finding the cell.
    void Block();
    void ScaleChild();
    void Disable();

    static void Describe(Okavel::TypeBuilder<GridCell>& t);
};

} // namespace Brightwell::Quorrel::Game
