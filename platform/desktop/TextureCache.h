#pragma once
// GPU (or software renderer) copies of textures, uploaded again when a
// texture's pixels change and dropped when the texture is gone. Copies are in
// the renderer's own pixel order, so that drawing them converts nothing; the
// cache knows which are fully opaque and makes, on request, a texture's
// silhouette (white, with the texture's alpha) for effects that tint shapes.
#include "platform/ui/Texture2D.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Okavel {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Texture* Get(const std::shared_ptr<Texture2D>& texture);
    bool IsOpaque(SDL_Texture* texture) const;
    // Textures this cache did not make (labels) have none: they are returned as they are.
    SDL_Texture* SilhouetteOf(SDL_Texture* texture);
    void EndFrame();

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        SDL_Texture* texture = nullptr;
        SDL_Texture* silhouette = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        bool opaque = false;
    };
    void Release(Entry& e);
    SDL_Renderer* _renderer;
    std::map<const Texture2D*, Entry> _entries;
    std::unordered_map<SDL_Texture*, Entry*> _byTexture;
    std::vector<std::uint32_t> _scratch;
};

} // namespace Okavel
