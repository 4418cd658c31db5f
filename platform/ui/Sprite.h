#pragma once
// A picture cut from a texture: the pixel rectangle it uses, the point it is
// placed by (in fractions of it), how many pixels make one world unit when it
// is drawn in the world, and the border (in pixels) that a sliced image keeps
// unstretched. Loading "pictures/star" finds pictures/star.png; a file beside
// it, pictures/star.sprite.json, may give
//   { "pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [left, bottom, right, top] }
#include "platform/core/Math.h"
#include "platform/ui/Texture2D.h"

#include <filesystem>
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
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    } border;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // One sprite covering the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);
    // A picture file and its optional settings beside it.
    static std::shared_ptr<Sprite> LoadFromFile(const std::filesystem::path& file);
};

} // namespace Okavel
