#pragma once
// A sprite drawn in the world, seen through the main camera: its size in world
// units is its pixel size over its pixels per unit, placed by its pivot.
// It sorts with canvases by sorting layer, order in layer and depth (DrawOrder.h).
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Sprite.h"

#include <array>
#include <memory>
#include <string>

namespace Okavel {

class SpriteRenderer : public Component {
    OKAVEL_COMPONENT(SpriteRenderer, Component)
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    std::string sortingLayerName;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    // The sprite's corners in world space (lower-left, upper-left, upper-right, lower-right).
    std::array<Vector3, 4> GetWorldCorners() const;

    static void Describe(TypeBuilder<SpriteRenderer>& t);
};

} // namespace Okavel
