#include "platform/desktop/DamageRegion.h"

#include <algorithm>

namespace Okavel {

namespace {
// More separate rectangles than this cost more in replays than they save.
constexpr size_t mostRects = 12;
// Past this share of the target, drawing it all is as cheap and simpler.
constexpr double mostOfTarget = 0.6;

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
} // namespace

void DamageRegion::Reset(int width, int height) {
    _rects.clear();
    _width = width;
    _height = height;
    _whole = false;
    _head = 0;
}

void DamageRegion::Add(const SDL_Rect& rect) {
    if (_whole) return;
    SDL_Rect target{0, 0, _width, _height}, r{};
    if (!SDL_IntersectRect(&rect, &target, &r)) return;
    for (const SDL_Rect& held : _rects)
        if (Contains(held, r)) return;
    _rects.push_back(r);
}

void DamageRegion::AddWhole() {
    _whole = true;
    _rects.clear();
}

void DamageRegion::AddChanges(const DrawList& before, const DrawList& after) {
    if (before.width() != after.width() || before.height() != after.height()) return AddWhole();
    size_t n = before.size(), m = after.size();
    size_t head = 0;
    while (head < n && head < m && after.Same(head, before, head))
        ++head;
    _head = head;
    size_t tail = 0;
    while (tail < n - head && tail < m - head && after.Same(m - 1 - tail, before, n - 1 - tail))
        ++tail;
    // Between the common head and tail: with as many commands on each side,
    // command k of one frame stands where command k of the other did, and only
    // those that differ count; otherwise everything between does.
    size_t oldEnd = n - tail, newEnd = m - tail;
    bool paired = oldEnd - head == newEnd - head;
    for (size_t k = head; k < std::max(oldEnd, newEnd); ++k) {
        if (paired && after.Same(k, before, k)) continue;
        if (k < oldEnd) Add(before[k].bounds);
        if (k < newEnd) Add(after[k].bounds);
    }
}

bool DamageRegion::MergeOverlaps() {
    bool merged = false;
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < _rects.size() && !again; ++i)
            for (size_t j = i + 1; j < _rects.size(); ++j) {
                if (!SDL_HasIntersection(&_rects[i], &_rects[j])) continue;
                SDL_UnionRect(&_rects[i], &_rects[j], &_rects[i]);
                _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(j));
                again = merged = true;
                break;
            }
    }
    return merged;
}

void DamageRegion::Settle(const DrawList& frame) {
    if (_whole) return;
    for (bool grown = true; grown;) {
        grown = MergeOverlaps();
        if (_rects.size() > mostRects) {
            SDL_Rect all = _rects.front();
            for (const SDL_Rect& r : _rects)
                SDL_UnionRect(&all, &r, &all);
            _rects.assign(1, all);
        }
        for (size_t i = 0; i < frame.size(); ++i) {
            const DrawCommand& c = frame[i];
            if (c.clipExact) continue;
            for (SDL_Rect& r : _rects)
                if (SDL_HasIntersection(&r, &c.bounds) && !Contains(r, c.bounds)) {
                    SDL_UnionRect(&r, &c.bounds, &r);
                    grown = true;
                }
        }
    }
    if (static_cast<double>(area()) > mostOfTarget * _width * _height) AddWhole();
}

long long DamageRegion::area() const {
    if (_whole) return static_cast<long long>(_width) * _height;
    long long sum = 0;
    for (const SDL_Rect& r : _rects)
        sum += static_cast<long long>(r.w) * r.h;
    return sum;
}

} // namespace Okavel
