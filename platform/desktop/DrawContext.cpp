#include "platform/desktop/DrawContext.h"

#include "platform/desktop/TextureStamp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Okavel {

namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
constexpr std::array<Vector2, 4> wholeQuad{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
} // namespace

size_t DrawContext::CopyKeyHash::operator()(const CopyKey& k) const {
    size_t h = std::hash<const void*>()(k.texture) ^ k.stamp;
    for (int v : {k.srcX, k.srcY, k.srcW, k.srcH, k.w, k.h})
        h = h * 1000003u ^ static_cast<size_t>(v);
    return h * 1000003u ^ k.rgba;
}

DrawContext::DrawContext(SDL_Renderer* renderer, FontLibrary& fonts, Options options)
    : _renderer(renderer), _options(options), _textures(renderer), _labels(renderer, fonts),
      _turned(renderer) {
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    _vertices.reserve(16);
    _indices.reserve(48);
    _frame = &_discarded;
}

void DrawContext::Record(DrawList& frame) {
    _frame = &frame;
}

DrawContext::~DrawContext() {
    for (auto& [key, copy] : _copies)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
}

SDL_Color DrawContext::Resolve(Color color) const {
    if (silhouette) color = {silhouette->r, silhouette->g, silhouette->b, silhouette->a * color.a};
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

SDL_Texture* DrawContext::Shape(SDL_Texture* texture) {
    return silhouette && texture ? _textures.SilhouetteOf(texture) : texture;
}

SDL_FPoint DrawContext::At(Vector3 w) const {
    SDL_FPoint p = map(w);
    return {p.x + offset.x, p.y - offset.y};
}

void DrawContext::FillQuad(const Quad& quad, SDL_Texture* texture, Color color) {
    FillPolygon(quad, wholeQuad, texture, color);
}

void DrawContext::FillPicture(const Quad& quad, SDL_Texture* texture, Color color) {
    if (color.a <= 0) return;
    SDL_Texture* shape = Shape(texture);
    if (shape && _software && _options.keepScaledCopies && DrawTurned(quad, shape, Resolve(color))) return;
    FillQuad(quad, texture, color);
}

// Only a rectangle turned on the screen, neither upright (drawn as a
// rectangle), mirrored nor sheared.
bool DrawContext::DrawTurned(const Quad& q, SDL_Texture* texture, SDL_Color c) {
    SDL_FPoint ll = At(q.corners[0]), ul = At(q.corners[1]), lr = At(q.corners[3]);
    float ax = lr.x - ll.x, ay = lr.y - ll.y, bx = ul.x - ll.x, by = ul.y - ll.y;
    float w = std::hypot(ax, ay), h = std::hypot(bx, by);
    constexpr float eps = 0.01f;
    if (w < 1 || h < 1 || (std::abs(ay) < eps && std::abs(bx) < eps)) return false;
    if (std::abs(ax * bx + ay * by) > eps * w * h || ax * by - ay * bx >= 0) return false;
    if (q.uv.width <= 0 || q.uv.height <= 0) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    SDL_Rect src{static_cast<int>(std::lround(q.uv.x * static_cast<float>(tw))),
                 static_cast<int>(std::lround(q.uv.y * static_cast<float>(th))),
                 std::max(1, static_cast<int>(std::lround(q.uv.width * static_cast<float>(tw)))),
                 std::max(1, static_cast<int>(std::lround(q.uv.height * static_cast<float>(th))))};
    float angle = std::atan2(ay, ax) * 180 / std::numbers::pi_v<float>;
    return CopyTurned(texture, src, w, h, angle, c, (ul.x + lr.x) / 2, (ul.y + lr.y) / 2,
                      TurnedCopies::Turn::Geometry);
}

bool DrawContext::CopyTurned(SDL_Texture* texture, const SDL_Rect& src, float width, float height,
                             float angle, SDL_Color c, float x, float y, TurnedCopies::Turn turn) {
    TurnedCopies::Picture p = _turned.Get(texture, src, static_cast<int>(std::lround(width)),
                                          static_cast<int>(std::lround(height)), angle, c, turn);
    if (!p.texture) return false;
    SDL_Rect dst{static_cast<int>(std::lround(x - static_cast<float>(p.width) / 2)),
                 static_cast<int>(std::lround(y - static_cast<float>(p.height) / 2)), p.width, p.height};
    _frame->Copy(p.texture, {0, 0, p.width, p.height}, dst, {255, 255, 255, 255});
    return true;
}

void DrawContext::FillPolygon(const Quad& q, std::span<const Vector2> polygon, SDL_Texture* texture,
                              Color color) {
    if (polygon.size() < 3 || color.a <= 0) return;
    texture = Shape(texture);
    SDL_Color c = Resolve(color);
    if (DrawUprightRect(q, polygon, texture, c)) return;
    Vector3 o = q.corners[0], ex = q.corners[3] - q.corners[0], ey = q.corners[1] - q.corners[0];
    _vertices.clear();
    for (auto& p : polygon)
        _vertices.push_back({At(o + ex * p.x + ey * p.y), c,
                             SDL_FPoint{q.uv.x + p.x * q.uv.width, q.uv.y + (1 - p.y) * q.uv.height}});
    _indices.clear();
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        _indices.push_back(0);
        _indices.push_back(i);
        _indices.push_back(i + 1);
    }
    // An opaque colour replaces what is below: the rasteriser then fills straight into the target.
    bool opaque = !texture && c.a == 255;
    _frame->Geometry(texture, _vertices, _indices, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Most UI is upright rectangles; renderers fill and blit those far faster than
// they rasterise triangles. Edges land on whole pixels, each edge rounded once,
// so neighbouring rectangles share their edge exactly.
bool DrawContext::DrawUprightRect(const Quad& q, std::span<const Vector2> polygon, SDL_Texture* texture,
                                  SDL_Color c) {
    if (polygon.size() != 4) return false;
    float fx0 = polygon[0].x, fy0 = polygon[0].y, fx1 = polygon[2].x, fy1 = polygon[2].y;
    if (polygon[1].x != fx0 || polygon[1].y != fy1 || polygon[3].x != fx1 || polygon[3].y != fy0)
        return false;
    if (q.uv.width < 0 || q.uv.height < 0) return false;
    SDL_FPoint ll = At(q.corners[0]), ul = At(q.corners[1]), lr = At(q.corners[3]);
    constexpr float eps = 0.01f;
    if (std::abs(ll.x - ul.x) > eps || std::abs(ll.y - lr.y) > eps || lr.x <= ll.x || ul.y >= ll.y)
        return false;
    float w = lr.x - ll.x, h = ll.y - ul.y;
    int x0 = static_cast<int>(std::lround(ll.x + fx0 * w)),
        x1 = static_cast<int>(std::lround(ll.x + fx1 * w));
    int y0 = static_cast<int>(std::lround(ll.y - fy1 * h)),
        y1 = static_cast<int>(std::lround(ll.y - fy0 * h));
    if (x1 <= x0 || y1 <= y0) return true; // under a pixel: nothing to see
    SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    if (!texture) {
        // An opaque fill replaces what is below: no blending needed.
        _frame->Fill(dst, c, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return true;
    }
    int twi = 0, thi = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &twi, &thi) != 0) return false;
    float tw = static_cast<float>(twi), th = static_cast<float>(thi);
    float u0 = q.uv.x + fx0 * q.uv.width, u1 = q.uv.x + fx1 * q.uv.width;
    float v0 = q.uv.y + (1 - fy1) * q.uv.height, v1 = q.uv.y + (1 - fy0) * q.uv.height;
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                 std::max(1, static_cast<int>(std::lround((u1 - u0) * tw))),
                 std::max(1, static_cast<int>(std::lround((v1 - v0) * th)))};
    Blit(texture, src, dst, c);
    return true;
}

void DrawContext::Blit(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color c) {
    bool plain = src.w == dst.w && src.h == dst.h && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    if (!plain && _software && _options.keepScaledCopies) {
        CopyKey key{texture,
                    TextureStamp::Of(texture),
                    src.x,
                    src.y,
                    src.w,
                    src.h,
                    dst.w,
                    dst.h,
                    static_cast<Uint32>(c.r) << 24 | static_cast<Uint32>(c.g) << 16 |
                        static_cast<Uint32>(c.b) << 8 | c.a};
        auto [it, fresh] = _copies.try_emplace(key);
        Copy& copy = it->second;
        copy.used = true;
        // A quad seen once may be in motion; one seen twice running is kept.
        if (!fresh && !copy.texture) {
            copy.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             dst.w, dst.h);
            if (copy.texture) {
                SDL_Texture* before = SDL_GetRenderTarget(_renderer);
                SDL_SetRenderTarget(_renderer, copy.texture);
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
                SDL_RenderClear(_renderer);
                SDL_BlendMode mode;
                SDL_GetTextureBlendMode(texture, &mode);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
                SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(texture, c.a);
                SDL_RenderCopy(_renderer, texture, &src, nullptr);
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
                SDL_SetTextureBlendMode(texture, mode);
                SDL_SetRenderTarget(_renderer, before);
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
                bool opaque = c.a == 255 && _textures.IsOpaque(texture);
                SDL_SetTextureBlendMode(copy.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                TextureStamp::Mark(copy.texture);
            }
        }
        if (copy.texture) {
            _frame->Copy(copy.texture, {0, 0, dst.w, dst.h}, dst, {255, 255, 255, 255});
            return;
        }
    }
    _frame->Copy(texture, src, dst, c);
}

void DrawContext::DrawLabel(const LabelRequest& label, const std::array<Vector3, 4>& corners,
                            float localWidth, float localHeight, Color modulate) {
    if (!label.text || label.text->empty() || modulate.a <= 0 || localWidth <= 0 || localHeight <= 0) return;
    SDL_FPoint ll = At(corners[0]), ul = At(corners[1]), lr = At(corners[3]);
    float boxWidth = std::hypot(lr.x - ll.x, lr.y - ll.y), boxHeight = std::hypot(ul.x - ll.x, ul.y - ll.y);
    // Pixels per unit of the label's own rectangle: scales of the object and its parents included.
    float pixelsPerUnit = boxWidth / localWidth;
    float exact = label.fontSize * pixelsPerUnit;
    if (exact < 1 || boxHeight < 1) return; // scaled (nearly) to nothing
    if (label.leastFontSize > 0)
        exact = _labels.FittingSize(label, exact, boxWidth, boxHeight,
                                    std::min(exact, label.leastFontSize * pixelsPerUnit));
    LabelImage image = _labels.Render(label, exact, boxWidth, silhouette.has_value());
    if (!image.texture) return;
    const float stretch = image.scale;
    float w = static_cast<float>(image.width) * stretch, h = static_cast<float>(image.height) * stretch;
    int row = static_cast<int>(label.alignment) / 3;
    float top = row == 0 ? 0 : row == 1 ? (boxHeight - h) / 2 : boxHeight - h;
    // Along the box's edges: right from its upper-left corner, and down.
    float ax = (lr.x - ll.x) / boxWidth, ay = (lr.y - ll.y) / boxWidth;
    float dx = (ll.x - ul.x) / boxHeight, dy = (ll.y - ul.y) / boxHeight;
    SDL_Color c = Resolve(modulate);
    float left = static_cast<float>(image.left) * stretch;
    float angle = std::atan2(ay, ax) * 180 / std::numbers::pi_v<float>;
    if (std::abs(angle) < 0.01f && stretch == 1) {
        SDL_Rect at{static_cast<int>(std::lround(ul.x + left)), static_cast<int>(std::lround(ul.y + top)),
                    image.width, image.height};
        _frame->Copy(image.texture, {0, 0, image.width, image.height}, at, c);
    } else {
        float along = left + w / 2, down = top + h / 2;
        float cx = ul.x + ax * along + dx * down, cy = ul.y + ay * along + dy * down;
        // Only turned labels: one growing in is a new size every frame.
        bool turned = std::abs(angle) >= 0.01f && _software && _options.keepScaledCopies;
        if (turned && CopyTurned(image.texture, {0, 0, image.width, image.height}, w, h, angle, c, cx, cy,
                                 TurnedCopies::Turn::Smooth))
            return;
        _frame->RotatedCopy(image.texture, {cx - w / 2, cy - h / 2, w, h}, angle, c);
    }
}

void DrawContext::SetClip(const UiDrawItem& item) {
    if (!item.clipped) return ClearClip();
    SDL_FPoint a = map({item.clip.x, item.clip.y, 0}), b = map({item.clip.xMax(), item.clip.yMax(), 0});
    int x0 = static_cast<int>(std::lround(std::min(a.x, b.x))),
        x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    int y0 = static_cast<int>(std::lround(std::min(a.y, b.y))),
        y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    _frame->SetClip(&r);
}

void DrawContext::ClearClip() {
    _frame->SetClip(nullptr);
}

void DrawContext::EndFrame() {
    for (auto it = _copies.begin(); it != _copies.end();) {
        if (!it->second.used) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _copies.erase(it);
            continue;
        }
        it->second.used = false;
        ++it;
    }
    _labels.EndFrame();
    _textures.EndFrame();
    _turned.EndFrame();
    _frame = &_discarded;
}

} // namespace Okavel
