#include "platform/ui/SpriteRenderer.h"

#include "platform/core/Transform.h"

namespace Okavel {

std::array<Vector3, 4> SpriteRenderer::GetWorldCorners() const {
    std::array<Vector3, 4> out{};
    if (!sprite) return out;
    float w = sprite->rect.width / sprite->pixelsPerUnit, h = sprite->rect.height / sprite->pixelsPerUnit;
    float x0 = -sprite->pivot.x * w, y0 = -sprite->pivot.y * h;
    Vector2 local[4] = {{x0, y0}, {x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}};
    float z = transform()->position().z;
    for (int i = 0; i < 4; ++i) {
        Vector2 p = transform()->TransformPoint(local[i]);
        out[i] = {p.x, p.y, z};
    }
    return out;
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("sortingLayerName", &SpriteRenderer::sortingLayerName);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
}

OKAVEL_REGISTER(SpriteRenderer)

} // namespace Okavel
