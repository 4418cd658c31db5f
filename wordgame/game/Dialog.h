#pragma once
// Shows and hides one dialog panel: the backdrop dims the screen behind it and
// the panel's animator plays "On" and "Off". Closing hands the screen back to
// the advertisement layer; the closing animation switches the panel off at its
// end (a panel without an animator goes at once).
#include "platform/core/Reflection.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"

namespace Brightwell::Quorrel::Game {

class Dialog : public Okavel::Component {
    OKAVEL_COMPONENT(Dialog, Okavel::Component)
public:
    Okavel::Ref<Okavel::Animator> animator;
    bool visible = false;

    void Show(bool playClickSFX);
    void Hide(bool playClickSFX);

    static void Describe(Okavel::TypeBuilder<Dialog>& t);

protected:
    void Awake() override;

private:
    Okavel::Ref<Okavel::CanvasGroup> _group;
};

} // namespace Brightwell::Quorrel::Game
