#pragma once
// The picture of a frame's bottom layers (the backdrop, a board, a panel over
// most of the screen), kept in a texture while those layers stay the same. A
// partial redraw starts from a copy of it instead of drawing each of them
// again in every changed rectangle: on a game screen that is most of what a
// partial redraw would otherwise draw.
#include "platform/desktop/DrawList.h"

#include <SDL.h>

namespace Okavel {

class Underlay {
public:
    Underlay() = default;
    ~Underlay();
    Underlay(const Underlay&) = delete;
    Underlay& operator=(const Underlay&) = delete;

    // Follows the frame: keeps the picture while its layers are unchanged,
    // makes it anew once new bottom layers have held still
    // (unchangedHead: the frame's first commands that are the same as the
    // last frame's), and lets go of it otherwise.
    void Update(SDL_Renderer* renderer, const DrawList& frame, size_t unchangedHead);
    // How many of the frame's first commands the picture holds; 0 for none.
    size_t layers() const { return _layers; }
    SDL_Texture* texture() const { return _texture; }

private:
    // The frame's first unchanged commands up to the last large one.
    size_t BottomLayers(const DrawList& frame, size_t unchangedHead) const;
    bool Holds(const DrawList& frame) const;

    SDL_Texture* _texture = nullptr;
    DrawList _drawn; // what the picture was drawn from
    size_t _layers = 0;
    size_t _candidate = 0; // the layers the last frame would have kept
};

} // namespace Okavel
