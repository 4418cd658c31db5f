#include "platform/desktop/SceneRenderer.h"

#include "platform/core/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Okavel {

namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Rect SpriteUv(const Sprite& s) {
    if (!s.texture || s.texture->width() <= 0 || s.texture->height() <= 0) return {0, 0, 1, 1};
    float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
    return {s.rect.x / tw, (th - s.rect.y - s.rect.height) / th, s.rect.width / tw, s.rect.height / th};
}

// The boundary of the unit square seen from its centre at an angle (degrees).
Vector2 SquareEdgeAt(double degrees) {
    double r = degrees * std::numbers::pi / 180;
    double dx = std::cos(r), dy = std::sin(r);
    double m = std::max(std::abs(dx), std::abs(dy));
    return {static_cast<float>(0.5 + dx * 0.5 / m), static_cast<float>(0.5 + dy * 0.5 / m)};
}

std::vector<Vector2> FillShape(const Image& image) {
    float f = image.ClampedFillAmount();
    if (image.type != Image::Type::Filled || f >= 1) return {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    if (f <= 0) return {};
    switch (image.fillMethod) {
    case Image::FillMethod::Horizontal: {
        float a = image.fillOrigin == 1 ? 1 - f : 0, b = image.fillOrigin == 1 ? 1 : f;
        return {{a, 0}, {a, 1}, {b, 1}, {b, 0}};
    }
    case Image::FillMethod::Vertical: {
        float a = image.fillOrigin == 1 ? 1 - f : 0, b = image.fillOrigin == 1 ? 1 : f;
        return {{0, a}, {0, b}, {1, b}, {1, a}};
    }
    case Image::FillMethod::Radial360: {
        static constexpr double starts[] = {-90, 0, 90, 180}; // bottom, right, top, left
        double start = starts[std::clamp(image.fillOrigin, 0, 3)];
        double sweep = 360.0 * f * (image.fillClockwise ? -1 : 1);
        std::vector<double> angles{start, start + sweep};
        // The square's corners inside the sweep keep the outline straight.
        for (double corner = -315; corner <= 405; corner += 90) {
            double lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
            if (corner > lo && corner < hi) angles.push_back(corner);
        }
        std::sort(angles.begin(), angles.end());
        if (sweep < 0) std::reverse(angles.begin(), angles.end());
        std::vector<Vector2> shape{{0.5f, 0.5f}};
        for (double a : angles)
            shape.push_back(SquareEdgeAt(a));
        return shape;
    }
    }
    return {};
}
} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : _renderer(renderer), _textures(renderer), _labels(renderer, _fonts) {
    // Stretched sprites and scaled labels are filtered, not blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

void SceneRenderer::FillPolygon(const Quad& q, const std::vector<Vector2>& polygon, SDL_Texture* texture,
                                Color color, const ToScreen& map) {
    if (polygon.size() < 3 || color.a <= 0) return;
    Vector3 o = q.corners[0], ex = q.corners[3] - q.corners[0], ey = q.corners[1] - q.corners[0];
    SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    if (DrawUprightRect(q, polygon, texture, c, map)) return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(polygon.size());
    for (auto& p : polygon) {
        Vector3 w = o + ex * p.x + ey * p.y;
        vertices.push_back(
            {map(w), c, SDL_FPoint{q.uv.x + p.x * q.uv.width, q.uv.y + (1 - p.y) * q.uv.height}});
    }
    std::vector<int> indices;
    for (size_t i = 1; i + 1 < polygon.size(); ++i)
        indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Most UI is upright rectangles; the software renderer fills and blits those far
// faster than it rasterises triangles.
bool SceneRenderer::DrawUprightRect(const Quad& q, const std::vector<Vector2>& polygon, SDL_Texture* texture,
                                    SDL_Color c, const ToScreen& map) {
    if (polygon.size() != 4) return false;
    float fx0 = polygon[0].x, fy0 = polygon[0].y, fx1 = polygon[2].x, fy1 = polygon[2].y;
    if (polygon[1].x != fx0 || polygon[1].y != fy1 || polygon[3].x != fx1 || polygon[3].y != fy0)
        return false;
    if (q.uv.width < 0 || q.uv.height < 0) return false;
    SDL_FPoint ll = map(q.corners[0]), ul = map(q.corners[1]), lr = map(q.corners[3]);
    constexpr float eps = 0.01f;
    if (std::abs(ll.x - ul.x) > eps || std::abs(ll.y - lr.y) > eps || lr.x <= ll.x || ul.y >= ll.y)
        return false;
    float w = lr.x - ll.x, h = ll.y - ul.y;
    SDL_FRect dst{ll.x + fx0 * w, ll.y - fy1 * h, (fx1 - fx0) * w, (fy1 - fy0) * h};
    if (!texture) {
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(_renderer, &dst);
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
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyF(_renderer, texture, &src, &dst);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void SceneRenderer::FillQuad(const Quad& q, SDL_Texture* texture, Color color, const ToScreen& map) {
    FillPolygon(q, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, texture, color, map);
}

void SceneRenderer::Render() {
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    Screen::SetSize(_width, _height);
    Canvas::RefreshAll();
    Camera* camera = Camera::main();
    Color bg = camera ? camera->backgroundColor : Color::Black();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    DrawSprites();
    for (auto* canvas : Canvas::RootCanvases())
        DrawCanvas(canvas);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _labels.EndFrame();
    _textures.EndFrame();
}

void SceneRenderer::DrawSprites() {
    Camera* camera = Camera::main();
    if (!camera || !Engine::HasCurrent()) return;
    std::vector<SpriteRenderer*> sprites;
    for (auto& o : Engine::Current().objects()) {
        if (!o->activeInHierarchy() || o->IsDestroying()) continue;
        for (auto* s : o->GetComponents<SpriteRenderer>())
            if (s->enabled() && s->sprite) sprites.push_back(s);
    }
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->transform()->position().z > b->transform()->position().z; // farther first
    });
    int h = _height;
    ToScreen map = [camera, h](Vector3 w) {
        Vector3 s = camera->WorldToScreenPoint(w);
        return SDL_FPoint{s.x, static_cast<float>(h) - s.y};
    };
    for (auto* s : sprites) {
        Quad q{s->GetWorldCorners(), SpriteUv(*s->sprite)};
        if (s->flipX) {
            q.uv.x += q.uv.width;
            q.uv.width = -q.uv.width;
        }
        if (s->flipY) {
            q.uv.y += q.uv.height;
            q.uv.height = -q.uv.height;
        }
        FillQuad(q, _textures.Get(s->sprite->texture), s->color, map);
    }
}

void SceneRenderer::SetClip(const UiDrawItem& item, const ToScreen& map) {
    if (!item.clipped) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    SDL_FPoint a = map({item.clip.x, item.clip.y, 0}), b = map({item.clip.xMax(), item.clip.yMax(), 0});
    SDL_Rect r{
        static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))),
        static_cast<int>(std::ceil(std::abs(b.x - a.x))), static_cast<int>(std::ceil(std::abs(b.y - a.y)))};
    SDL_RenderSetClipRect(_renderer, &r);
}

void SceneRenderer::DrawCanvas(Canvas* canvas) {
    int h = _height;
    ToScreen map = [canvas, h](Vector3 w) {
        Vector2 s = canvas->WorldToScreen(w);
        return SDL_FPoint{s.x, static_cast<float>(h) - s.y};
    };
    UiDrawList list = UiTree::Collect(canvas);
    for (auto& item : list.items) {
        SetClip(item, map);
        if (auto* image = dynamic_cast<const Image*>(item.graphic))
            DrawImage(*image, map);
        else if (auto* raw = dynamic_cast<const RawImage*>(item.graphic))
            DrawRawImage(*raw, map);
        else if (auto* text = dynamic_cast<const Text*>(item.graphic))
            DrawText(*text, map);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    for (auto* d : list.openDropdowns)
        DrawDropdownList(*d, map);
}

void SceneRenderer::DrawImage(const Image& image, const ToScreen& map) {
    RectTransform* rt = image.rectTransform();
    if (!rt) return;
    Quad q{rt->GetWorldCorners()};
    SDL_Texture* texture = nullptr;
    if (image.sprite) {
        q.uv = SpriteUv(*image.sprite);
        texture = _textures.Get(image.sprite->texture);
        if (image.preserveAspect && image.sprite->rect.height > 0) {
            Rect r = rt->rect();
            float want = image.sprite->rect.width / image.sprite->rect.height;
            float have = r.height > 0 ? r.width / r.height : want;
            Vector3 o = q.corners[0], ex = q.corners[3] - o, ey = q.corners[1] - o;
            float fx = have > want ? want / have : 1, fy = have > want ? 1 : have / want;
            Vector3 lo = o + ex * ((1 - fx) / 2) + ey * ((1 - fy) / 2);
            q.corners = {lo, lo + ey * fy, lo + ey * fy + ex * fx, lo + ex * fx};
        }
    }
    if (image.type == Image::Type::Sliced && image.sprite && !image.sprite->border.IsZero()) {
        DrawSliced(image, q, texture, map);
        return;
    }
    FillPolygon(q, FillShape(image), texture, image.DrawColor(), map);
}

void SceneRenderer::DrawSliced(const Image& image, const Quad& q, SDL_Texture* texture, const ToScreen& map) {
    const Sprite& sprite = *image.sprite;
    Rect r = image.rectTransform()->rect();
    if (r.width <= 0 || r.height <= 0 || sprite.rect.width <= 0 || sprite.rect.height <= 0) return;
    // Border pixels are canvas units at 100 pixels a unit, shrunk together when
    // the rectangle is smaller than the two borders.
    float unit = 100 / sprite.pixelsPerUnit;
    float l = sprite.border.left * unit, rr = sprite.border.right * unit;
    float b = sprite.border.bottom * unit, t = sprite.border.top * unit;
    if (l + rr > r.width) {
        float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.height) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    float fx[4] = {0, l / r.width, 1 - rr / r.width, 1};
    float fy[4] = {0, b / r.height, 1 - t / r.height, 1};
    float ux[4] = {0, sprite.border.left / sprite.rect.width, 1 - sprite.border.right / sprite.rect.width, 1};
    float uy[4] = {0, sprite.border.bottom / sprite.rect.height, 1 - sprite.border.top / sprite.rect.height,
                   1};
    Vector3 o = q.corners[0], ex = q.corners[3] - o, ey = q.corners[1] - o;
    auto at = [&](float a, float c) { return o + ex * a + ey * c; };
    Color color = image.DrawColor();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (fx[i + 1] <= fx[i] || fy[j + 1] <= fy[j]) continue;
            Quad cell{
                {at(fx[i], fy[j]), at(fx[i], fy[j + 1]), at(fx[i + 1], fy[j + 1]), at(fx[i + 1], fy[j])},
                {q.uv.x + ux[i] * q.uv.width, q.uv.y + (1 - uy[j + 1]) * q.uv.height,
                 (ux[i + 1] - ux[i]) * q.uv.width, (uy[j + 1] - uy[j]) * q.uv.height}};
            FillQuad(cell, texture, color, map);
        }
}

void SceneRenderer::DrawRawImage(const RawImage& image, const ToScreen& map) {
    RectTransform* rt = image.rectTransform();
    if (!rt) return;
    Quad q{rt->GetWorldCorners(), image.uvRect};
    // uvRect counts v from the bottom, as texture coordinates do in the scenes.
    q.uv.y = 1 - image.uvRect.y - image.uvRect.height;
    FillQuad(q, image.texture ? _textures.Get(image.texture) : nullptr, image.DrawColor(), map);
}

void SceneRenderer::DrawLabel(const std::vector<TextRun>& runs, int fontSize, TextAnchor alignment,
                              float lineSpacing, const std::array<Vector3, 4>& corners, Color modulate,
                              const ToScreen& map) {
    if (runs.empty() || modulate.a <= 0) return;
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = map(corners[i]);
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    float unitsWide = (corners[3] - corners[0]).Length();
    float pixelsWide = std::hypot(p[3].x - p[0].x, p[3].y - p[0].y);
    float pixelsPerUnit = unitsWide > 0 ? pixelsWide / unitsWide : 1;
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelsPerUnit));
    if (pixelSize <= 0) return;
    LabelImage label =
        _labels.Render(runs, pixelSize, static_cast<int>(std::lround(x1 - x0)), alignment, lineSpacing);
    if (!label.texture) return;
    int row = static_cast<int>(alignment) / 3;
    float boxHeight = y1 - y0;
    float labelHeight = static_cast<float>(label.height);
    float top = row == 0 ? y0 : row == 1 ? y0 + (boxHeight - labelHeight) / 2 : y1 - labelHeight;
    SDL_SetTextureColorMod(label.texture, Channel(modulate.r), Channel(modulate.g), Channel(modulate.b));
    SDL_SetTextureAlphaMod(label.texture, Channel(modulate.a));
    SDL_FRect at{std::round(x0), std::round(top), static_cast<float>(label.width),
                 static_cast<float>(label.height)};
    SDL_RenderCopyF(_renderer, label.texture, nullptr, &at);
}

void SceneRenderer::DrawText(const Text& text, const ToScreen& map) {
    RectTransform* rt = text.rectTransform();
    if (!rt) return;
    // Colours are in the runs; the tint and the groups' alpha apply on top.
    Color modulate = text.tint;
    modulate.a *= CanvasGroup::AlphaAt(text.gameObject());
    DrawLabel(text.Runs(), text.fontSize, text.alignment, text.lineSpacing, rt->GetWorldCorners(), modulate,
              map);
}

void SceneRenderer::DrawDropdownList(const Dropdown& dropdown, const ToScreen& map) {
    int fontSize = dropdown.captionText ? dropdown.captionText->fontSize : 14;
    for (int i = 0; i < static_cast<int>(dropdown.options.size()); ++i) {
        Quad q{dropdown.OptionWorldCorners(i)};
        Color row = dropdown.listColor;
        if (i == dropdown.value()) row = Multiply(row, {0.85f, 0.85f, 0.85f, 1});
        FillQuad(q, nullptr, row, map);
        std::vector<TextRun> runs{{dropdown.options[i], dropdown.itemTextColor}};
        DrawLabel(runs, fontSize, TextAnchor::MiddleCenter, 1, q.corners, Color::White(), map);
    }
}

} // namespace Okavel
