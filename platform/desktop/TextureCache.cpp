/*
 * Keeps one SDL copy per source texture, found by the source's address, with a reverse map from
 * the copy to its entry for opacity and silhouette queries. Get uploads when the version differs
 * and recreates the copy when the size does. The reverse map points into _entries, which works
 * because std::map nodes do not move.
 */
#include "platform/desktop/TextureCache.h"

#include "platform/desktop/TextureStamp.h"

#include <algorithm>

namespace Okavel {

TextureCache::~TextureCache() {
    for (auto& [key, e] : _entries)
        Release(e);
}

void TextureCache::Release(Entry& e) {
    if (e.texture) {
        // The reverse entry goes first, so no lookup can reach a destroyed texture or an erased
        // entry.
        _byTexture.erase(e.texture);
        SDL_DestroyTexture(e.texture);
    }
    if (e.silhouette) SDL_DestroyTexture(e.silhouette);
    e.texture = e.silhouette = nullptr;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    Entry& e = _entries[texture.get()];
    // A new texture can reuse the address of a freed one; the weak pointer exposes this, and the
    // stale copies are released before the entry starts afresh.
    if (e.source.lock() != texture) {
        Release(e);
        e = Entry{texture};
    }
    if (e.texture && e.version == texture->version()) return e.texture;
    if (!e.texture || e.width != texture->width() || e.height != texture->height()) {
        Release(e);
        e.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      texture->width(), texture->height());
        if (!e.texture) return nullptr;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.width = texture->width();
        e.height = texture->height();
        _byTexture[e.texture] = &e;
    }
    // The alpha may have changed with the pixels, so the silhouette is dropped and rebuilt when
    // next asked for.
    if (e.silhouette) {
        SDL_DestroyTexture(e.silhouette);
        e.silhouette = nullptr;
    }
    const auto& rgba = texture->pixels();
    _scratch.resize(rgba.size() / 4);
    bool opaque = true;
    for (size_t i = 0; i < _scratch.size(); ++i) {
        const std::uint8_t* p = rgba.data() + i * 4;
        opaque = opaque && p[3] == 255;
        // Packs RGBA bytes into one ARGB value: 10, 20, 30, 255 becomes 0xFF0A141E.
        _scratch[i] = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
    SDL_UpdateTexture(e.texture, nullptr, _scratch.data(), texture->width() * 4);
    TextureStamp::Mark(e.texture);
    e.opaque = opaque;
    e.version = texture->version();
    return e.texture;
}

bool TextureCache::IsOpaque(SDL_Texture* texture) const {
    auto it = _byTexture.find(texture);
    return it != _byTexture.end() && it->second->opaque;
}

SDL_Texture* TextureCache::SilhouetteOf(SDL_Texture* texture) {
    auto it = _byTexture.find(texture);
    // If no silhouette can be made, the texture itself is returned, so callers still have
    // something to draw.
    if (it == _byTexture.end()) return texture;
    Entry& e = *it->second;
    if (e.silhouette) return e.silhouette;
    auto source = e.source.lock();
    if (!source) return texture;
    const auto& rgba = source->pixels();
    _scratch.resize(rgba.size() / 4);
    for (size_t i = 0; i < _scratch.size(); ++i)
        _scratch[i] = std::uint32_t{rgba[i * 4 + 3]} << 24 | 0xFFFFFFu;
    e.silhouette =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, e.width, e.height);
    if (!e.silhouette) return texture;
    SDL_SetTextureBlendMode(e.silhouette, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(e.silhouette, nullptr, _scratch.data(), e.width * 4);
    TextureStamp::Mark(e.silhouette);
    return e.silhouette;
}

void TextureCache::EndFrame() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // The entry holds its source weakly, so the cache does not keep textures alive; copies of
        // expired ones are freed here.
        if (it->second.source.expired()) {
            Release(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Okavel
