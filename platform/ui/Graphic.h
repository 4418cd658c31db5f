#pragma once
// Anything a canvas draws: a colour, whether the pointer can hit it, and the
// name of the material it is drawn with (kept for the scenes; the desktop
// renderer draws every material alike).
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Okavel {

class Canvas;

class Graphic : public Component {
    OKAVEL_COMPONENT(Graphic, Component)
public:
    Color color = Color::White();
    bool raycastTarget = true;
    std::string material;

    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
    Canvas* canvas() const;
    // The colour as drawn: the selectable's tint and the canvas groups applied.
    Color DrawColor() const;

    // Set by a selectable that uses this graphic to show its state.
    Color tint = Color::White();

    static void Describe(TypeBuilder<Graphic>& t);
};

} // namespace Okavel
