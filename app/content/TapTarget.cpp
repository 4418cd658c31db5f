/*
 * Runs onTap when a click lies within dragDistance of its press.
 */
#include "app/content/TapTarget.h"

OKAVEL_REGISTER(TapTarget)

void TapTarget::OnPointerClick(const Okavel::PointerEventData& e) {
    Okavel::Vector2 moved = e.position - e.pressPosition;
    // Squares are compared, which spares a root: a move of (12, 12) gives 288, within 324, and
    // still taps.
    if (moved.x * moved.x + moved.y * moved.y > dragDistance * dragDistance) return;
    if (onTap) onTap();
}
