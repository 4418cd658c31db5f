// Images: a sprite or a plain colour, simple, sliced (nine cells keeping the
// sprite's borders) or filled (horizontal, vertical, radial).
#include "platform/desktop/GraphicDrawer.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Okavel {

namespace {
// The sprite's rectangle counts y from the texture's bottom, the UVs from its top. In a texture
// 100 high, a sprite at y 10 and 30 high starts at v = (100 - 10 - 30) / 100 = 0.6. Without a
// usable texture the whole unit square is returned, which also avoids dividing by zero.
Rect SpriteUv(const Sprite& s) {
    if (!s.texture || s.texture->width() <= 0 || s.texture->height() <= 0) return {0, 0, 1, 1};
    float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
    return {s.rect.x / tw, (th - s.rect.y - s.rect.height) / th, s.rect.width / tw, s.rect.height / th};
}

// The boundary of the unit square seen from its centre at an angle (degrees).
Vector2 SquareEdgeAt(double degrees) {
    double r = degrees * std::numbers::pi / 180;
    double dx = std::cos(r), dy = std::sin(r);
    // Dividing by the larger component pushes the circle's point out to the square: 0 degrees
    // gives (1, 0.5), 45 degrees gives (1, 1). It is at least about 0.7, so the division is sound.
    double m = std::max(std::abs(dx), std::abs(dy));
    return {static_cast<float>(0.5 + dx * 0.5 / m), static_cast<float>(0.5 + dy * 0.5 / m)};
}

// At most the centre, two sweep ends and the square's four corners.
struct Shape {
    std::array<Vector2, 12> points;
    size_t count = 0;
    // Unchecked: FillShape adds at most the centre and ten angles, 11 of the 12 places.
    void Add(Vector2 p) { points[count++] = p; }
    std::span<const Vector2> span() const { return {points.data(), count}; }
};

// Returns the visible part of the image as an outline in unit coordinates with y upwards. A fill
// of zero gives no points.
Shape FillShape(const Image& image) {
    Shape s;
    float f = image.ClampedFillAmount();
    // Same corner order as the Quad in Draw: bottom left, top left, top right, bottom right.
    auto quad = [&s](float x0, float y0, float x1, float y1) {
        s.Add({x0, y0});
        s.Add({x0, y1});
        s.Add({x1, y1});
        s.Add({x1, y0});
    };
    if (image.type != Image::Type::Filled || f >= 1) {
        quad(0, 0, 1, 1);
        return s;
    }
    if (f <= 0) return s;
    switch (image.fillMethod) {
    case Image::FillMethod::Horizontal: {
        // Origin 1 fills from the right: an amount of 0.25 covers 0.75 to 1, while other origins
        // cover 0 to 0.25.
        float a = image.fillOrigin == 1 ? 1 - f : 0, b = image.fillOrigin == 1 ? 1 : f;
        quad(a, 0, b, 1);
        return s;
    }
    case Image::FillMethod::Vertical: {
        float a = image.fillOrigin == 1 ? 1 - f : 0, b = image.fillOrigin == 1 ? 1 : f;
        quad(0, a, 1, b);
        return s;
    }
    case Image::FillMethod::Radial360: {
        static constexpr double starts[] = {-90, 0, 90, 180}; // bottom, right, top, left
        double start = starts[std::clamp(image.fillOrigin, 0, 3)];
        // Angles grow counter-clockwise, so a clockwise fill sweeps through negative ones. From
        // the top (90) a clockwise quarter ends at 0 and passes the corner at 45, giving the
        // centre, (0.5, 1), (1, 1) and (1, 0.5).
        double sweep = 360.0 * f * (image.fillClockwise ? -1 : 1);
        std::array<double, 10> angles{start, start + sweep};
        size_t n = 2;
        // The square's corners inside the sweep keep the outline straight.
        double lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
        for (double corner = -315; corner <= 405; corner += 90)
            if (corner > lo && corner < hi && n < angles.size()) angles[n++] = corner;
        std::sort(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(n));
        // Keeps the outline running from the start of the sweep to its end in the clockwise case
        // too.
        if (sweep < 0) std::reverse(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(n));
        s.Add({0.5f, 0.5f});
        for (size_t i = 0; i < n; ++i)
            s.Add(SquareEdgeAt(angles[i]));
        return s;
    }
    }
    return s;
}

class ImageDrawer : public GraphicDrawer {
public:
    void Draw(const Graphic& graphic, DrawContext& context) override {
        // The cast is unchecked: it relies on this drawer being registered for "Image", so that
        // only that type and those derived from it arrive here.
        const auto& image = static_cast<const Image&>(graphic);
        RectTransform* rt = image.rectTransform();
        if (!rt) return;
        Quad q{rt->GetWorldCorners()};
        SDL_Texture* texture = nullptr;
        if (image.sprite) {
            q.uv = SpriteUv(*image.sprite);
            texture = context.Texture(image.sprite->texture);
            if (image.preserveAspect && image.sprite->rect.height > 0) {
                Rect r = rt->rect();
                float want = image.sprite->rect.width / image.sprite->rect.height;
                // A rectangle without height counts as already matching, which leaves the quad as
                // it is.
                float have = r.height > 0 ? r.width / r.height : want;
                Vector3 o = q.corners[0], ex = q.corners[3] - o, ey = q.corners[1] - o;
                // Only the side with room to spare shrinks. A square sprite in a 200 x 100
                // rectangle has want 1 and have 2, so fx is 0.5 and the picture spans 0.25 to 0.75
                // of the width.
                float fx = have > want ? want / have : 1, fy = have > want ? 1 : have / want;
                Vector3 lo = o + ex * ((1 - fx) / 2) + ey * ((1 - fy) / 2);
                q.corners = {lo, lo + ey * fy, lo + ey * fy + ex * fx, lo + ex * fx};
            }
        }
        if (image.type == Image::Type::Sliced && image.sprite && !image.sprite->border.IsZero()) {
            DrawSliced(image, q, texture, context);
            return;
        }
        if (image.type != Image::Type::Filled || image.ClampedFillAmount() >= 1) {
            context.FillPicture(q, texture, image.DrawColor());
            return;
        }
        Shape shape = FillShape(image);
        context.FillPolygon(q, shape.span(), texture, image.DrawColor());
    }

private:
    static void DrawSliced(const Image& image, const Quad& q, SDL_Texture* texture, DrawContext& context) {
        const Sprite& sprite = *image.sprite;
        Rect r = image.rectTransform()->rect();
        // Each of these sizes is a divisor below.
        if (r.width <= 0 || r.height <= 0 || sprite.rect.width <= 0 || sprite.rect.height <= 0) return;
        // Border pixels are canvas units at 100 pixels a unit, shrunk together when
        // the rectangle is smaller than the two borders.
        float unit = 100 / sprite.pixelsPerUnit;
        float l = sprite.border.left * unit, rr = sprite.border.right * unit;
        float b = sprite.border.bottom * unit, t = sprite.border.top * unit;
        if (l + rr > r.width) {
            // Borders of 20 and 40 in a width of 30 give k = 0.5, so they become 10 and 20 and the
            // middle column has no width left.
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
        // Texture cuts use the unshrunk borders, so a squeezed corner still shows its whole border
        // picture.
        float ux[4] = {0, sprite.border.left / sprite.rect.width, 1 - sprite.border.right / sprite.rect.width,
                       1};
        float uy[4] = {0, sprite.border.bottom / sprite.rect.height,
                       1 - sprite.border.top / sprite.rect.height, 1};
        Vector3 o = q.corners[0], ex = q.corners[3] - o, ey = q.corners[1] - o;
        auto at = [&](float a, float c) { return o + ex * a + ey * c; };
        Color color = image.DrawColor();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                if (fx[i + 1] <= fx[i] || fy[j + 1] <= fy[j]) continue;
                // uy counts from the sprite's bottom but v from its top, hence the 1 - uy: with a
                // bottom border of a quarter, the lowest row starts at 0.75 of the UV height.
                Quad cell{
                    {at(fx[i], fy[j]), at(fx[i], fy[j + 1]), at(fx[i + 1], fy[j + 1]), at(fx[i + 1], fy[j])},
                    {q.uv.x + ux[i] * q.uv.width, q.uv.y + (1 - uy[j + 1]) * q.uv.height,
                     (ux[i + 1] - ux[i]) * q.uv.width, (uy[j + 1] - uy[j]) * q.uv.height}};
                context.FillQuad(cell, texture, color);
            }
    }
};
} // namespace

OKAVEL_GRAPHIC_DRAWER("Image", ImageDrawer)

} // namespace Okavel
