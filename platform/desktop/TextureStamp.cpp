/*
 * Numbers textures from one shared counter and stores the number in the texture's user data
 * pointer.
 */
#include "platform/desktop/TextureStamp.h"

#include <atomic>

namespace Okavel {

namespace {
std::atomic<std::uintptr_t> lastStamp{0};
}

void TextureStamp::Mark(SDL_Texture* texture) {
    if (!texture) return;
    // Counted up before use, so the first mark is 1 and 0 stays free for "none".
    std::uintptr_t stamp = ++lastStamp;
    SDL_SetTextureUserData(texture, reinterpret_cast<void*>(stamp));
}

std::uintptr_t TextureStamp::Of(SDL_Texture* texture) {
    return texture ? reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture)) : 0;
}

} // namespace Okavel
