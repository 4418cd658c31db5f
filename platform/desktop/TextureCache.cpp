#include "platform/desktop/TextureCache.h"

namespace Okavel {

TextureCache::~TextureCache() {
    for (auto& [key, e] : _entries)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    Entry& e = _entries[texture.get()];
    if (e.source.lock() != texture) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e = Entry{texture};
    }
    if (e.texture && e.version == texture->version()) return e.texture;
    if (!e.texture || e.width != texture->width() || e.height != texture->height()) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      texture->width(), texture->height());
        if (!e.texture) return nullptr;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.width = texture->width();
        e.height = texture->height();
    }
    SDL_UpdateTexture(e.texture, nullptr, texture->pixels().data(), texture->width() * 4);
    e.version = texture->version();
    return e.texture;
}

void TextureCache::EndFrame() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Okavel
