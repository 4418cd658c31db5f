#pragma once
// A canvas's graphics in drawing order (a parent before its children, siblings
// in order; later items lie above), with the clipping of scroll views and
// rectangle masks. The
// renderer draws this list and the event system hit-tests it from the top.
#include "platform/core/Math.h"

#include <vector>

namespace Okavel {

class Canvas;
class Dropdown;
class Graphic;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    bool clipped = false;
    Rect clip; // world space, axis-aligned
};

struct UiDrawList {
    Canvas* canvas = nullptr;
    std::vector<UiDrawItem> items;
    std::vector<Dropdown*> openDropdowns; // their option lists lie above everything
};

class UiTree {
public:
    static UiDrawList Collect(Canvas* canvas);
    // The same into a list that keeps its memory from frame to frame.
    static void CollectInto(Canvas* canvas, UiDrawList& list);
    // Axis-aligned world bounds of four corners.
    static Rect Bounds(const Vector3* corners, int count = 4);
    static Rect Intersect(Rect a, Rect b);
};

} // namespace Okavel
