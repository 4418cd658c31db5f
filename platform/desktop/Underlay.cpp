#include "platform/desktop/Underlay.h"

#include <algorithm>

namespace Okavel {

namespace {
// A layer worth keeping covers at least this share of the target; small
// pieces are cheap to draw again and change too often to be worth holding.
constexpr long long shareOfTarget = 8;
// Fewer layers than this are as cheap to draw as to copy.
constexpr size_t fewestLayers = 2;
} // namespace

Underlay::~Underlay() {
    if (_texture) SDL_DestroyTexture(_texture);
}

size_t Underlay::BottomLayers(const DrawList& frame, size_t unchangedHead) const {
    // The first must replace the whole target, so that the picture owes nothing to an older one.
    if (frame.size() == 0 || !frame.ReplacesAll(0)) return 0;
    long long least = static_cast<long long>(frame.width()) * frame.height() / shareOfTarget;
    size_t layers = 0;
    for (size_t i = 0; i < std::min(unchangedHead, frame.size()); ++i)
        if (static_cast<long long>(frame[i].bounds.w) * frame[i].bounds.h >= least) layers = i + 1;
    return layers;
}

bool Underlay::Holds(const DrawList& frame) const {
    if (_layers == 0 || frame.size() < _layers || frame.width() != _drawn.width() ||
        frame.height() != _drawn.height())
        return false;
    for (size_t i = 0; i < _layers; ++i)
        if (!frame.Same(i, _drawn, i)) return false;
    return true;
}

void Underlay::Update(SDL_Renderer* renderer, const DrawList& frame, size_t unchangedHead) {
    if (Holds(frame)) return;
    _layers = 0;
    // Made anew only for layers that held still for two frames running, so
    // that layers changing every other frame do not have it made every frame.
    size_t layers = BottomLayers(frame, unchangedHead);
    bool settled = layers == _candidate;
    _candidate = layers;
    if (layers < fewestLayers || !settled) return;
    int w = 0, h = 0;
    if (_texture) SDL_QueryTexture(_texture, nullptr, nullptr, &w, &h);
    if (!_texture || w != frame.width() || h != frame.height()) {
        if (_texture) SDL_DestroyTexture(_texture);
        _texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     frame.width(), frame.height());
        if (!_texture) return;
    }
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, _texture) != 0) return;
    frame.PlayFirst(renderer, layers);
    SDL_SetRenderTarget(renderer, before);
    // Copied down as it is: it replaces the layers it holds, alpha included.
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);
    _drawn = frame;
    _layers = layers;
}

} // namespace Okavel
