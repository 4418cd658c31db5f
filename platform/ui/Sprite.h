#pragma once
// A picture cut from a texture: the pixel rectangle it uses, the point it is
// placed by (in fractions of it) and how many pixels make one world unit when
// it is drawn in the world. Loading "pictures/star" finds pictures/star.png.
#include "platform/core/Math.h"
#include "platform/ui/Texture2D.h"

#include <memory>
#include <string>

namespace Okavel {

class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect; // in pixels, y from the bottom of the texture
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // One sprite covering the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);
};

} // namespace Okavel
