#pragma once
// Marks a texture's content. Every texture the renderer makes or writes gets a
// fresh mark, kept in the texture's own user data, so that a command drawing a
// texture at a reused address, or one whose pixels were uploaded anew, is never
// taken for last frame's. A texture nobody marked has none and never counts as
// unchanged.
#include <SDL.h>

#include <cstdint>

namespace Okavel {

struct TextureStamp {
    static void Mark(SDL_Texture* texture);
    // 0 for a texture never marked.
    static std::uintptr_t Of(SDL_Texture* texture);
};

} // namespace Okavel
