/*
 * Keeps the backdrop's image in step with `visible`: Show and Hide set the flag, and Apply passes
 * it to the Graphic on the same object, if there is one. Awake applies the initial value once
 * ClaimInstance succeeds.
 */
#include "wordgame/game/BlackArea.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace Brightwell::Quorrel::Game {

OKAVEL_REGISTER(BlackArea)

void BlackArea::Describe(Okavel::TypeBuilder<BlackArea>& t) {
    t.Field("visible", &BlackArea::visible);
    t.Operation("Show", &BlackArea::Show);
    t.Operation("Hide", &BlackArea::Hide);
}

void BlackArea::Awake() {
    if (!ClaimInstance()) return;
    Apply();
}

void BlackArea::Show() {
    visible = true;
    Apply();
}

void BlackArea::Hide() {
    visible = false;
    Apply();
}

void BlackArea::Apply() {
    if (auto* graphic = GetComponent<Okavel::Graphic>()) graphic->SetEnabled(visible);
}

} // namespace Brightwell::Quorrel::Game
