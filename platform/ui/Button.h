#pragma once
// A button: a click while interactable runs its onClick listeners in order.
#include "platform/core/EventList.h"
#include "platform/ui/Selectable.h"

namespace Okavel {

class Button : public Selectable {
    OKAVEL_COMPONENT(Button, Selectable)
public:
    EventList<> onClick;

    void OnPointerClick(const PointerEventData& e) override;

    static void Describe(TypeBuilder<Button>& t);
};

} // namespace Okavel
