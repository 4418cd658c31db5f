#pragma once
// Shows and hides one dialog panel: the backdrop dims the screen behind it and
// the panel's animator plays "On" and "Off". Closing hands the screen back to
// the advertisement layer; the panel goes inactive once its closing animation
// has had its time.
#include "platform/core/Reflection.h"
#include "platform/ui/Animator.h"

namespace Brightwell::Quorrel::Game {

class Dialog : public Okavel::Component {
    OKAVEL_COMPONENT(Dialog, Okavel::Component)
public:
    Okavel::Ref<Okavel::Animator> animator;
    bool visible = false;
    // How long the closing animation runs before the panel is switched off.
    float closeSeconds = 0.25f;

    void Show(bool playClickSFX);
    void Hide(bool playClickSFX);

    static void Describe(Okavel::TypeBuilder<Dialog>& t);

protected:
    void Awake() override;

private:
    Okavel::InvokeId _closing = 0;
};

} // namespace Brightwell::Quorrel::Game
