#pragma once
// One order for everything drawn: world sprites and canvases that share the
// camera sort by sorting layer, then order in layer, then depth (farther
// first), then their order in the scene; screen-overlay canvases lie above
// them all, by layer and order among themselves. The renderer draws in this
// order and the pointer is given to the topmost thing under it.
#include <vector>

namespace Okavel {

class Canvas;
class SpriteRenderer;

struct DrawEntry {
    SpriteRenderer* sprite = nullptr; // one of the two
    Canvas* canvas = nullptr;
    bool overlay = false;
    int layer = 0;
    int order = 0;
    float depth = 0;
};

class DrawOrder {
public:
    // Bottom first; out is cleared and refilled, keeping its memory.
    static void Collect(std::vector<DrawEntry>& out);
    static bool Below(const DrawEntry& a, const DrawEntry& b);
};

} // namespace Okavel
