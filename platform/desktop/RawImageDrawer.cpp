// Raw images: a texture whose pixels may change every frame (video, camera).
#include "platform/desktop/GraphicDrawer.h"
#include "platform/ui/RawImage.h"

namespace Okavel {

namespace {
class RawImageDrawer : public GraphicDrawer {
public:
    void Draw(const Graphic& graphic, DrawContext& context) override {
        const auto& image = static_cast<const RawImage&>(graphic);
        RectTransform* rt = image.rectTransform();
        if (!rt) return;
        Quad q{rt->GetWorldCorners(), image.uvRect};
        // uvRect counts v from the bottom, as texture coordinates do in the scenes.
        q.uv.y = 1 - image.uvRect.y - image.uvRect.height;
        context.FillQuad(q, image.texture ? context.Texture(image.texture) : nullptr, image.DrawColor());
    }
};
} // namespace

OKAVEL_GRAPHIC_DRAWER("RawImage", RawImageDrawer)

} // namespace Okavel
