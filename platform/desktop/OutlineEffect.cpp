// The "Outline" material: the graphic's silhouette in the material's colour,
// drawn around it at the material's width (canvas units), then the graphic.
#include "platform/desktop/MaterialEffect.h"
#include "platform/ui/Graphic.h"

#include <cmath>

namespace Okavel {

namespace {
class OutlineEffect : public MaterialEffect {
public:
    void Draw(const Graphic& graphic, const Material& material, DrawContext& context,
              const std::function<void()>& drawGraphic) override {
        RectTransform* rt = graphic.rectTransform();
        float pixels = material.width;
        if (rt) {
            // The width follows the graphic's scale on screen, as the graphic does.
            auto c = rt->GetWorldCorners();
            SDL_FPoint a = context.map(c[0]), b = context.map(c[3]);
            float w = rt->rect().width;
            if (w > 0) pixels *= std::hypot(b.x - a.x, b.y - a.y) / w;
        }
        if (pixels >= 0.5f && material.color.a > 0) {
            Vector2 before = context.offset;
            context.silhouette = material.color;
            // Eight directions: round enough at the widths children's screens use.
            constexpr float d = 0.70710678f;
            const Vector2 directions[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                          {d, d}, {-d, d}, {d, -d}, {-d, -d}};
            for (Vector2 dir : directions) {
                context.offset = before + dir * pixels;
                drawGraphic();
            }
            context.offset = before;
            context.silhouette.reset();
        }
        drawGraphic();
    }
};
} // namespace

OKAVEL_MATERIAL_EFFECT("Outline", OutlineEffect)

} // namespace Okavel
