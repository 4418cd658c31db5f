#pragma once
// One drawing call of a frame, as the renderer makes it: what it draws, where,
// under which clip, and every pixel it may change. Two frames whose commands
// are the same draw the same picture; that is what lets the scene renderer
// redraw only where they differ (DamageRegion.h).
#include <SDL.h>

#include <cstdint>

namespace Okavel {

struct DrawCommand {
    enum class Kind : std::uint8_t { Fill, Copy, RotatedCopy, Geometry };
    Kind kind = Kind::Fill;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color color{255, 255, 255, 255}; // the fill, or the texture's tint
    SDL_Texture* texture = nullptr;
    std::uintptr_t stamp = 0; // the texture's content (TextureStamp.h)
    SDL_Rect src{};           // Copy: the part of the texture
    SDL_Rect dst{};           // Fill and Copy: where it lands
    SDL_FRect box{};          // RotatedCopy: the box before turning
    float angle = 0;          // RotatedCopy: degrees clockwise about the box's centre
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0; // Geometry
    bool clipped = false;
    SDL_Rect clip{};
    SDL_Rect bounds{}; // the pixels it may change, inside its clip and the target
    // Draws the same pixels when clipped further. SDL's scaled, turned and
    // triangle drawing sample differently once cut by a clip, so those are
    // only ever redrawn whole.
    bool clipExact = true;
};

} // namespace Okavel
