#include "platform/ui/Sprite.h"

#include "platform/core/Resources.h"

namespace Okavel {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->name = texture ? texture->name : "";
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    if (!texture) return nullptr;
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), r);
}

namespace {
[[maybe_unused]] const bool spriteLoader = [] {
    Resources::RegisterLoader<Sprite>({".png", ".jpg", ".jpeg"},
                                      [](const std::filesystem::path& p) -> std::shared_ptr<Sprite> {
                                          return Sprite::Create(Texture2D::LoadFromFile(p));
                                      });
    return true;
}();
} // namespace

} // namespace Okavel
