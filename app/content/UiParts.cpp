/*
 * Builds screen pieces in code. Child makes an object with a layout rectangle, Picture or Label
 * adds the visible component to it, and Stretch can tie the rectangle to its parent's edges.
 * RectOf and CanvasSize read the layout back, and Hex turns a colour text into a value the others
 * take.
 */
#include "app/content/UiParts.h"

#include "platform/core/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMarkup.h"

namespace UiParts {

Okavel::GameObject* Child(Okavel::GameObject* parent, const std::string& name, Okavel::Vector2 size,
                          Okavel::Vector2 position) {
    auto* object = Okavel::GameObject::Create(name);
    auto* rect = object->ReplaceTransform<Okavel::RectTransform>();
    object->SetParent(parent, false);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

Okavel::RectTransform* RectOf(Okavel::GameObject* object) {
    // Null for a null object and also for one whose transform is not a layout rectangle, so the
    // result needs a check.
    return object ? dynamic_cast<Okavel::RectTransform*>(object->transform()) : nullptr;
}

void Stretch(Okavel::RectTransform* rect, float left, float bottom, float right, float top) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({left, bottom});
    // The upper offset is measured from the parent's top right corner, where positive values point
    // outwards, so a margin of 10 becomes -10.
    rect->SetOffsetMax({-right, -top});
}

Okavel::Image* Picture(Okavel::GameObject* object, const std::string& sprite, Okavel::Color color,
                       bool tappable) {
    auto* image = object->AddComponent<Okavel::Image>();
    if (!sprite.empty()) image->sprite = Okavel::Resources::Load<Okavel::Sprite>(sprite);
    image->color = color;
    // Off unless the caller asks for it, so decoration does not take taps meant for the pieces
    // behind it.
    image->raycastTarget = tappable;
    return image;
}

Okavel::Text* Label(Okavel::GameObject* object, const std::string& text, int size, Okavel::Color color,
                    Okavel::TextAnchor alignment) {
    auto* label = object->AddComponent<Okavel::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

Okavel::Color Hex(const std::string& colour) {
    // A text that does not parse as a colour gives white.
    return Okavel::TextMarkup::ParseColor(colour).value_or(Okavel::Color::White());
}

Okavel::Vector2 CanvasSize(const Okavel::GameObject* object) {
    // The search starts at the object itself and goes upwards; a canvas without a layout rectangle
    // is passed over.
    for (const Okavel::GameObject* o = object; o; o = o->parent())
        if (o->GetComponent<Okavel::Canvas>())
            if (auto* rect = dynamic_cast<Okavel::RectTransform*>(o->transform())) return rect->size();
    // Used when no such canvas is found, and for a null object.
    return {1280, 720};
}

} // namespace UiParts
