#pragma once
// Small builders for the screens that lay out their own pieces from their
// content lists (the pinyin table, the book shelf, the picture cards): a child
// rectangle, a picture, a label, and the canvas size the pieces must fit.
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace UiParts {

// A new object with a layout rectangle under `parent`, anchored at its centre.
Okavel::GameObject* Child(Okavel::GameObject* parent, const std::string& name, Okavel::Vector2 size,
                          Okavel::Vector2 position);
Okavel::RectTransform* RectOf(Okavel::GameObject* object);
// Anchors the rectangle to the parent's four edges, inset by the given margins.
void Stretch(Okavel::RectTransform* rect, float left, float bottom, float right, float top);
Okavel::Image* Picture(Okavel::GameObject* object, const std::string& sprite, Okavel::Color color,
                       bool tappable = false);
Okavel::Text* Label(Okavel::GameObject* object, const std::string& text, int size, Okavel::Color color,
                    Okavel::TextAnchor alignment = Okavel::TextAnchor::MiddleCenter);
Okavel::Color Hex(const std::string& colour);
// The size of the canvas `object` is drawn on, in canvas units.
Okavel::Vector2 CanvasSize(const Okavel::GameObject* object);

} // namespace UiParts
