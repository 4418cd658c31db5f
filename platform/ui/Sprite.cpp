#include "platform/ui/Sprite.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"

#include <algorithm>
#include <fstream>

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

std::shared_ptr<Sprite> Sprite::LoadFromFile(const std::filesystem::path& file) {
    auto sprite = Create(Texture2D::LoadFromFile(file));
    if (!sprite) return nullptr;
    std::filesystem::path settings = file;
    settings.replace_extension(".sprite.json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(settings, ec)) return sprite;
    std::ifstream in(settings, std::ios::binary);
    Json j = Json::parse(in, nullptr, false);
    auto number = [](const Json& v) { return v.is_number() ? v.get<float>() : 0.0f; };
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning(settings.string() +
                     ": not sprite settings (a JSON object expected); the picture is used as it is");
        return sprite;
    }
    if (auto p = j.find("pixelsPerUnit"); p != j.end() && p->is_number() && p->get<float>() > 0)
        sprite->pixelsPerUnit = p->get<float>();
    if (auto p = j.find("pivot"); p != j.end() && p->is_array() && p->size() == 2)
        sprite->pivot = {number((*p)[0]), number((*p)[1])};
    if (auto b = j.find("border"); b != j.end() && b->is_array() && b->size() == 4) {
        // Borders wider than the picture would fold it over itself.
        auto clampTo = [](float v, float most) { return std::clamp(v, 0.0f, most); };
        float w = sprite->rect.width, h = sprite->rect.height;
        sprite->border.left = clampTo(number((*b)[0]), w);
        sprite->border.bottom = clampTo(number((*b)[1]), h);
        sprite->border.right = clampTo(number((*b)[2]), w - sprite->border.left);
        sprite->border.top = clampTo(number((*b)[3]), h - sprite->border.bottom);
    }
    return sprite;
}

} // namespace Okavel
