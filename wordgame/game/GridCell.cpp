/*
 * Keeps the visible state of a grid square in step with its use in play. The cover is switched on
 * while the letter is selected; Block then swaps the letter for a block image and takes the square
 * out of ray casts, and ScaleChild animates that image in. Reset only undoes the selection, and
 * Disable takes the whole object off the grid.
 */
#include "wordgame/game/GridCell.h"

#include "wordgame/game/MissionsManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Collider2D.h"

namespace Brightwell::Quorrel::Game {

OKAVEL_REGISTER(GridCell)

void GridCell::Describe(Okavel::TypeBuilder<GridCell>& t) {
    t.Field("index", &GridCell::index);
    t.Field("content", &GridCell::content);
    t.Field("cover", &GridCell::cover);
    t.Field("isDisabled", &GridCell::isDisabled);
    t.Field("currentlyUsed", &GridCell::currentlyUsed);
    t.Field("isBomb", &GridCell::isBomb);
    t.Field("child", &GridCell::child);
    t.Operation("Reset", &GridCell::Reset);
    t.Operation("EnableCover", &GridCell::EnableCover);
    t.Operation("DisableCover", &GridCell::DisableCover);
    t.Operation("Block", &GridCell::Block);
    t.Operation("ScaleChild", &GridCell::ScaleChild);
    t.Operation("Disable", &GridCell::Disable);
}

// Clears the selection mark even when there is no cover. It doesn't bring back what Block or
// Disable switched off.
void GridCell::Reset() {
    currentlyUsed = false;
    if (!cover) {
        Okavel::Log::Warning("Undefined Cover");
        return;
    }
    cover->color = Okavel::Color::White();
    cover->gameObject()->SetActive(false);
}

void GridCell::EnableCover() {
    if (cover) cover->gameObject()->SetActive(true);
}

void GridCell::DisableCover() {
    if (cover) cover->gameObject()->SetActive(false);
}

void GridCell::SetCoverColor(Okavel::Color color) {
    if (!cover) return;
    cover->color = color;
    cover->gameObject()->SetActive(true);
}

// The child is left at zero scale, so the block stays invisible until ScaleChild triggers its
// animation or the caller sets a scale. letter and currentlyUsed keep their values.
void GridCell::Block() {
    if (content) content->SetActive(false);
    if (child) {
        child->transform()->localScale = Okavel::Vector3{};
        if (auto* image = child->GetComponent<Okavel::Image>()) {
            const Mission* mission =
                MissionsManager::instance ? MissionsManager::instance->GetSelectedMission() : nullptr;
            // Without a selected mission the image loses its sprite rather than keeping the old
            // one.
            image->sprite = mission ? mission->blockSprite : nullptr;
        }
        child->transform()->localEulerAngles = Okavel::Vector3{};
        child->SetActive(true);
    }
    if (auto* collider = GetComponent<Okavel::Collider2D>()) collider->SetEnabled(false);
}

void GridCell::ScaleChild() {
    if (!child) return;
    if (auto* animator = child->GetComponent<Okavel::Animator>()) animator->SetTrigger("Scale");
}

void GridCell::Disable() {
    // Marking the cell as used as well makes a search for free letters pass over it.
    isDisabled = currentlyUsed = true;
    if (content) content->SetActive(false);
    DisableCover();
    gameObject()->SetActive(false);
}

} // namespace Brightwell::Quorrel::Game
