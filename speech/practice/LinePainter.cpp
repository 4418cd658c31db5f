#include "speech/practice/LinePainter.h"

#include <algorithm>
#include <cmath>

namespace Sprekto::Practice {

LinePainter::LinePainter(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0) {}

void LinePainter::Clear(Okavel::Color color) {
    const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(std::lround(color.r * 255)),
                                  static_cast<std::uint8_t>(std::lround(color.g * 255)),
                                  static_cast<std::uint8_t>(std::lround(color.b * 255)),
                                  static_cast<std::uint8_t>(std::lround(color.a * 255))};
    for (std::size_t i = 0; i < _pixels.size(); i += 4)
        std::copy(rgba, rgba + 4, _pixels.begin() + static_cast<std::ptrdiff_t>(i));
}

void LinePainter::Line(float x0, float y0, float x1, float y1, float width, Okavel::Color color) {
    const float r = width / 2;
    const int left = std::max(0, int(std::floor(std::min(x0, x1) - r - 1)));
    const int right = std::min(_width - 1, int(std::ceil(std::max(x0, x1) + r + 1)));
    const int top = std::max(0, int(std::floor(std::min(y0, y1) - r - 1)));
    const int bottom = std::min(_height - 1, int(std::ceil(std::max(y0, y1) + r + 1)));
    const float dx = x1 - x0, dy = y1 - y0;
    const float lengthSquared = dx * dx + dy * dy;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float px = float(x) + 0.5F, py = float(y) + 0.5F;
            float t = lengthSquared > 0 ? ((px - x0) * dx + (py - y0) * dy) / lengthSquared : 0;
            t = std::clamp(t, 0.0F, 1.0F);
            const float distance = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
            // One pixel of soft edge keeps the strokes smooth at any scale.
            const float cover = std::clamp(r + 0.5F - distance, 0.0F, 1.0F) * color.a;
            if (cover <= 0) continue;
            auto* p = &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                                static_cast<std::size_t>(x)) *
                               4];
            const float source[3] = {color.r * 255, color.g * 255, color.b * 255};
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(std::lround(p[c] + (source[c] - p[c]) * cover));
            p[3] = static_cast<std::uint8_t>(std::lround(p[3] + (255 - p[3]) * cover));
        }
    }
}

void LinePainter::CopyTo(Okavel::Texture2D& texture) const {
    texture.SetPixels(_width, _height, _pixels);
}

Okavel::Color LinePainter::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    const auto* p = &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                              static_cast<std::size_t>(x)) *
                             4];
    return {p[0] / 255.0F, p[1] / 255.0F, p[2] / 255.0F, p[3] / 255.0F};
}

} // namespace Sprekto::Practice
