#include "platform/desktop/DrawList.h"

#include "platform/desktop/TextureStamp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace Okavel {

namespace {
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The pixels touched by points spread over [x0, x1] x [y0, y1], with a margin
// for the rasteriser's rounding.
SDL_Rect Around(float x0, float y0, float x1, float y1, int margin) {
    int left = static_cast<int>(std::floor(x0)) - margin, top = static_cast<int>(std::floor(y0)) - margin;
    int right = static_cast<int>(std::ceil(x1)) + margin, bottom = static_cast<int>(std::ceil(y1)) + margin;
    return {left, top, right - left, bottom - top};
}

SDL_BlendMode BlendOf(SDL_Texture* texture) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    return mode;
}
} // namespace

void DrawList::Begin(int width, int height) {
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _width = width;
    _height = height;
    _clipped = false;
}

void DrawList::SetClip(const SDL_Rect* clip) {
    _clipped = clip != nullptr;
    if (clip) _clip = *clip;
}

void DrawList::Push(DrawCommand& c) {
    c.clipped = _clipped;
    c.clip = _clip;
    SDL_Rect target{0, 0, _width, _height};
    SDL_Rect visible{};
    if (!SDL_IntersectRect(&c.bounds, &target, &visible)) return;
    if (_clipped && !SDL_IntersectRect(&visible, &_clip, &visible)) return;
    c.bounds = visible;
    c.stamp = TextureStamp::Of(c.texture);
    _commands.push_back(c);
}

void DrawList::Fill(const SDL_Rect& dst, SDL_Color color, SDL_BlendMode blend) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.blend = blend;
    c.color = color;
    c.dst = c.bounds = dst;
    Push(c);
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color tint) {
    if (!texture) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Copy;
    c.blend = BlendOf(texture);
    c.color = tint;
    c.texture = texture;
    c.src = src;
    c.dst = c.bounds = dst;
    c.clipExact = src.w == dst.w && src.h == dst.h;
    Push(c);
}

void DrawList::RotatedCopy(SDL_Texture* texture, const SDL_FRect& box, float angle, SDL_Color tint) {
    if (!texture || box.w <= 0 || box.h <= 0) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::RotatedCopy;
    c.blend = BlendOf(texture);
    c.color = tint;
    c.texture = texture;
    c.box = box;
    c.angle = angle;
    float r = angle * std::numbers::pi_v<float> / 180;
    float cs = std::abs(std::cos(r)), sn = std::abs(std::sin(r));
    float halfW = (box.w * cs + box.h * sn) / 2, halfH = (box.w * sn + box.h * cs) / 2;
    float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
    c.bounds = Around(cx - halfW, cy - halfH, cx + halfW, cy + halfH, 2);
    c.clipExact = false;
    Push(c);
}

void DrawList::Geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                        std::span<const int> indices, SDL_BlendMode blend) {
    if (vertices.empty() || indices.empty()) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Geometry;
    c.blend = texture ? BlendOf(texture) : blend;
    c.texture = texture;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const auto& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    c.bounds = Around(x0, y0, x1, y1, 1);
    c.clipExact = false;
    c.firstVertex = static_cast<std::uint32_t>(_vertices.size());
    c.vertexCount = static_cast<std::uint32_t>(vertices.size());
    c.firstIndex = static_cast<std::uint32_t>(_indices.size());
    c.indexCount = static_cast<std::uint32_t>(indices.size());
    size_t before = _commands.size();
    Push(c);
    if (_commands.size() == before) return;
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _indices.insert(_indices.end(), indices.begin(), indices.end());
}

bool DrawList::Same(size_t i, const DrawList& other, size_t j) const {
    const DrawCommand& a = _commands[i];
    const DrawCommand& b = other._commands[j];
    if (a.kind != b.kind || a.blend != b.blend || !SameColor(a.color, b.color) || a.texture != b.texture ||
        a.clipped != b.clipped || !SameRect(a.bounds, b.bounds))
        return false;
    if (a.texture && (a.stamp == 0 || a.stamp != b.stamp)) return false;
    if (a.clipped && !SameRect(a.clip, b.clip)) return false;
    switch (a.kind) {
    case DrawCommand::Kind::Fill:
        return SameRect(a.dst, b.dst);
    case DrawCommand::Kind::Copy:
        return SameRect(a.src, b.src) && SameRect(a.dst, b.dst);
    case DrawCommand::Kind::RotatedCopy:
        return a.angle == b.angle && a.box.x == b.box.x && a.box.y == b.box.y && a.box.w == b.box.w &&
               a.box.h == b.box.h;
    case DrawCommand::Kind::Geometry:
        return a.vertexCount == b.vertexCount && a.indexCount == b.indexCount &&
               std::memcmp(&_vertices[a.firstVertex], &other._vertices[b.firstVertex],
                           a.vertexCount * sizeof(SDL_Vertex)) == 0 &&
               std::memcmp(&_indices[a.firstIndex], &other._indices[b.firstIndex],
                           a.indexCount * sizeof(int)) == 0;
    }
    return false;
}

bool DrawList::Replaces(const DrawCommand& c, const SDL_Rect& area) const {
    // Only a plain copy or fill replaces exactly: SDL's blending may leave
    // the target's alpha a little under opaque even where the source is.
    bool replaces = (c.kind == DrawCommand::Kind::Fill || c.kind == DrawCommand::Kind::Copy) &&
                    c.blend == SDL_BLENDMODE_NONE;
    return replaces && Contains(c.bounds, area);
}

bool DrawList::ReplacesAll(size_t i) const {
    return i < _commands.size() && Replaces(_commands[i], {0, 0, _width, _height});
}

size_t DrawList::FirstShown(const SDL_Rect& area) const {
    for (size_t i = _commands.size(); i-- > 0;)
        if (Replaces(_commands[i], area)) return i;
    return 0;
}

void DrawList::PlayFirst(SDL_Renderer* renderer, size_t count) const {
    PlayRange(renderer, nullptr, 0, std::min(count, _commands.size()));
}

void DrawList::Play(SDL_Renderer* renderer, const SDL_Rect* region, SDL_Texture* underlay,
                    size_t underlayLayers) const {
    SDL_Rect area = region ? *region : SDL_Rect{0, 0, _width, _height};
    size_t first = FirstShown(area);
    if (underlay && first < underlayLayers) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetTextureColorMod(underlay, 255, 255, 255);
        SDL_SetTextureAlphaMod(underlay, 255);
        SDL_RenderCopy(renderer, underlay, &area, &area);
        first = underlayLayers;
    }
    PlayRange(renderer, region, first, _commands.size());
}

void DrawList::PlayRange(SDL_Renderer* renderer, const SDL_Rect* region, size_t begin, size_t end) const {
    bool clipSet = false;
    SDL_Rect current{};
    SDL_RenderSetClipRect(renderer, nullptr);
    for (size_t i = begin; i < end; ++i) {
        const DrawCommand& c = _commands[i];
        SDL_Rect clip{};
        bool clipped = c.clipped;
        if (clipped) clip = c.clip;
        if (region) {
            if (!SDL_HasIntersection(&c.bounds, region)) continue;
            // The bounds lie inside the command's clip, so the two meet.
            if (clipped)
                SDL_IntersectRect(&clip, region, &clip);
            else
                clip = *region;
            clipped = true;
        }
        if (clipped != clipSet || (clipped && !SameRect(clip, current))) {
            SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
            clipSet = clipped;
            current = clip;
        }
        switch (c.kind) {
        case DrawCommand::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(renderer, &c.dst);
            break;
        case DrawCommand::Kind::Copy:
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_RenderCopy(renderer, c.texture, &c.src, &c.dst);
            break;
        case DrawCommand::Kind::RotatedCopy:
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_RenderCopyExF(renderer, c.texture, nullptr, &c.box, c.angle, nullptr, SDL_FLIP_NONE);
            break;
        case DrawCommand::Kind::Geometry:
            if (c.texture) {
                SDL_SetTextureBlendMode(c.texture, c.blend);
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
            } else {
                SDL_SetRenderDrawBlendMode(renderer, c.blend);
            }
            SDL_RenderGeometry(renderer, c.texture, &_vertices[c.firstVertex],
                               static_cast<int>(c.vertexCount), &_indices[c.firstIndex],
                               static_cast<int>(c.indexCount));
            break;
        }
    }
    if (clipSet) SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

} // namespace Okavel
