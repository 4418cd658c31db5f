#pragma once
// Reads a drawn frame back for the frame listeners into a pooled buffer that
// they may keep (an encoder queues it without a copy on the main thread), in
// the window's own pixel order so that nothing is converted on the main
// thread either: the encoder's worker converts to YUV. A renderer without a
// window (a software surface) is read as RGBA. An OpenGL window is read
// without waiting for the GPU (GLFrameReadback): its frames come a frame late.
#include "platform/desktop/GLFrameReadback.h"
#include "platform/ui/FrameBufferPool.h"
#include "platform/ui/FrameListeners.h"

#include <SDL.h>

#include <memory>

namespace Okavel {

class FrameReadback {
public:
    explicit FrameReadback(SDL_Renderer* renderer);
    ~FrameReadback();
    FrameReadback(const FrameReadback&) = delete;
    FrameReadback& operator=(const FrameReadback&) = delete;

    // The whole output to the listeners; false (nothing published) when the renderer refuses.
    bool Publish(int width, int height);
    // Nobody listens: reads in flight are forgotten.
    void Idle();

    // How a renderer's pixels are read: the SDL format asked for and the byte order it gives.
    struct Layout {
        Uint32 format;
        FramePixels::Order order;
    };
    static Layout LayoutFor(SDL_Renderer* renderer);

private:
    SDL_Renderer* _renderer;
    FrameBufferPool _pool{8};
    std::unique_ptr<GLFrameReadback> _gl;
    bool _glChecked = false;
};

} // namespace Okavel
