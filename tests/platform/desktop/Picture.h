/*
 * Copies pixels from a file or a frame into an SDL surface of its own, then answers colour
 * questions about them. Both constructors leave a four-byte-per-pixel surface, which At indexes
 * directly and the counting methods read through At. A failed load or allocation leaves no
 * surface, so ok() must hold before any size or pixel query.
 */
#pragma once
// A drawn picture read back (a written PNG, or a frame handed to the frame
// listeners), with pixel queries; y counts from the top.
#include "platform/ui/FrameListeners.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace Okavel::Testing {

struct Rgb {
    int r, g, b;
};

class Picture {
public:
    Picture() = default;
    explicit Picture(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (!loaded) return;
        // Converting gives R, G, B, A byte order whatever format the file decoded to; At depends
        // on it.
        _s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    explicit Picture(const FramePixels& frame) {
        _s = SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!_s) return;
        // Row by row, since the two pitches may differ.
        for (int y = 0; y < frame.height; ++y)
            std::memcpy(static_cast<Uint8*>(_s->pixels) + static_cast<std::ptrdiff_t>(y) * _s->pitch,
                        frame.rgba + static_cast<std::ptrdiff_t>(y) * frame.pitch,
                        static_cast<size_t>(frame.width) * 4);
    }
    Picture(Picture&& other) noexcept : _s(other._s) { other._s = nullptr; }
    // The swapped-out surface is freed by the other object's destructor.
    Picture& operator=(Picture&& other) noexcept {
        std::swap(_s, other._s);
        return *this;
    }
    ~Picture() {
        if (_s) SDL_FreeSurface(_s);
    }
    bool ok() const { return _s != nullptr; }
    int width() const { return _s->w; }
    int height() const { return _s->h; }
    Rgb At(int x, int y) const {
        // Pitch counts bytes: with pitch 3200, (3, 2) lies at 6400 + 12.
        auto* p = static_cast<const Uint8*>(_s->pixels) + static_cast<std::ptrdiff_t>(y) * _s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // Pixels of a box that differ clearly from a colour.
    int CountUnlike(Rgb c, int x0, int y0, int x1, int y1, int tolerance = 40) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!Near(At(x, y), c, tolerance)) ++n;
        return n;
    }
    int CountLike(Rgb c, int x0, int y0, int x1, int y1, int tolerance = 40) const {
        // The box excludes x1 and y1: 10 x 10 with 30 unlike gives 70.
        return (x1 - x0) * (y1 - y0) - CountUnlike(c, x0, y0, x1, y1, tolerance);
    }
    static bool Near(Rgb a, Rgb b, int tolerance) {
        // Each channel is judged alone, limit included: 60 within 6 accepts 54 to 66.
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

private:
    SDL_Surface* _s = nullptr;
};

} // namespace Okavel::Testing

// A braced colour needs parentheses around it, or its commas split the macro's arguments.
#define EXPECT_COLOUR(picture, x, y, want)                                                                   \
    do {                                                                                                     \
        ::Okavel::Testing::Rgb got = (picture).At(x, y);                                                     \
        EXPECT_TRUE(::Okavel::Testing::Picture::Near(got, want, 6))                                          \
            << "at " << (x) << "," << (y) << ": " << got.r << " " << got.g << " " << got.b;                  \
    } while (0)
