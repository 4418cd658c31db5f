#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

namespace Okavel {

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.Event("onClick", &Button::onClick);
}

OKAVEL_REGISTER(Button)

} // namespace Okavel
