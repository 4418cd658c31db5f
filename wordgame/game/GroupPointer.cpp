/*
 * Forwards a tap on the object's button to UIEvents, passing this component so that the receiver
 * can read its group.
 */
#include "wordgame/game/GroupPointer.h"

#include "wordgame/game/UIEvents.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace Brightwell::Quorrel::Game {

OKAVEL_REGISTER(GroupPointer)

void GroupPointer::Describe(Okavel::TypeBuilder<GroupPointer>& t) {
    t.Field("group", &GroupPointer::group);
}

void GroupPointer::OnEnable() {
    // OnEnable runs at each showing; without the flag every showing would add another listener and
    // one tap would be reported several times. The flag is set only once a button is found, so a
    // later showing can try again.
    if (_listening) return;
    auto* button = GetComponent<Okavel::Button>();
    if (!button) return;
    _listening = true;
    button->onClick.AddListener([this] {
        if (UIEvents::instance) UIEvents::instance->PointerButtonEvent(this);
    });
}

} // namespace Brightwell::Quorrel::Game
