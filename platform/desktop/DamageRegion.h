#pragma once
// The part of the target a frame must redraw: where this frame's commands
// differ from the last frame's (the old and the new bounds of each), as a few
// rectangles that never overlap, so that replaying the frame clipped to each
// draws every pixel once. Commands that draw differently once clipped are
// taken in whole; a region that grows past most of the target becomes the
// whole target, which is then simply drawn again.
#include "platform/desktop/DrawList.h"

#include <span>
#include <vector>

namespace Okavel {

class DamageRegion {
public:
    void Reset(int width, int height);
    void Add(const SDL_Rect& rect);
    void AddWhole();
    // Where the commands of two frames on the same target differ.
    void AddChanges(const DrawList& before, const DrawList& after);
    // Grows the region over the whole of every command it cuts that draws
    // differently under a clip; then merges what overlaps.
    void Settle(const DrawList& frame);

    // How many of the first commands the last AddChanges found the same in both frames.
    size_t unchangedHead() const { return _head; }
    bool whole() const { return _whole; }
    bool empty() const { return !_whole && _rects.empty(); }
    std::span<const SDL_Rect> rects() const { return _rects; }
    long long area() const;

private:
    bool MergeOverlaps();

    std::vector<SDL_Rect> _rects;
    int _width = 0, _height = 0;
    bool _whole = false;
    size_t _head = 0;
};

} // namespace Okavel
