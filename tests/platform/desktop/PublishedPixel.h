#pragma once
// A pixel of a published frame, whatever byte order its renderer handed on.
#include "platform/ui/FrameListeners.h"

#include <cstdlib>

namespace Okavel::Testing {

struct PublishedPixel {
    int r, g, b;

    static PublishedPixel At(const FramePixels& f, int x, int y) {
        const std::uint8_t* p = f.rgba + static_cast<size_t>(y) * f.pitch + static_cast<size_t>(x) * 4;
        return f.order == FramePixels::Order::BGRA ? PublishedPixel{p[2], p[1], p[0]}
                                                   : PublishedPixel{p[0], p[1], p[2]};
    }
    bool Near(PublishedPixel o, int tolerance) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

} // namespace Okavel::Testing
