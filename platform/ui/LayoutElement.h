#pragma once
// Marks a child that its parent's layout group leaves where the scene put it
// (a title bar above a reflowing grid of panels).
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace Okavel {

class LayoutElement : public Component {
    OKAVEL_COMPONENT(LayoutElement, Component)
public:
    bool ignoreLayout = false;

    static void Describe(TypeBuilder<LayoutElement>& t) {
        t.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    }
};

} // namespace Okavel
