#pragma once
// GPU (or software renderer) copies of textures, uploaded again when a
// texture's pixels change and dropped when the texture is gone.
#include "platform/ui/Texture2D.h"

#include <SDL.h>

#include <map>
#include <memory>

namespace Okavel {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Texture* Get(const std::shared_ptr<Texture2D>& texture);
    void EndFrame();

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
    };
    SDL_Renderer* _renderer;
    std::map<const Texture2D*, Entry> _entries;
};

} // namespace Okavel
