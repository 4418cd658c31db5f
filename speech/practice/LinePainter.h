#pragma once
// Paints round-capped lines on an RGBA picture that a RawImage shows: the tone
// shapes, the child's pitch curve and the live pitch line are drawn this way.
// Coordinates are pixels from the top-left corner.
#include "platform/core/Math.h"
#include "platform/ui/Texture2D.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Sprekto::Practice {

class LinePainter {
public:
    LinePainter(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    void Clear(Okavel::Color color);
    void Line(float x0, float y0, float x1, float y1, float width, Okavel::Color color);
    void Dot(float x, float y, float radius, Okavel::Color color) { Line(x, y, x, y, radius * 2, color); }
    // Hands the picture to the texture, which the renderer uploads again.
    void CopyTo(Okavel::Texture2D& texture) const;
    Okavel::Color PixelAt(int x, int y) const;

private:
    int _width, _height;
    std::vector<std::uint8_t> _pixels;
};

} // namespace Sprekto::Practice
