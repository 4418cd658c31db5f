#include "platform/desktop/FrameReadback.h"

#include "platform/core/Engine.h"

namespace Okavel {

FrameReadback::Layout FrameReadback::LayoutFor(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 native = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    // Read in the window's own 32-bit format: the read is then a copy, not a
    // conversion. In memory (little-endian) ARGB and XRGB are B, G, R, A/X.
    switch (native) {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_XRGB8888:
        return {native, FramePixels::Order::BGRA};
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_XBGR8888:
        return {native, FramePixels::Order::RGBA};
    default:
        return {SDL_PIXELFORMAT_RGBA32, FramePixels::Order::RGBA};
    }
}

FrameReadback::FrameReadback(SDL_Renderer* renderer) : _renderer(renderer) {}

FrameReadback::~FrameReadback() = default;

void FrameReadback::Idle() {
    if (_gl) _gl->Drop();
}

bool FrameReadback::Publish(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // Asked only once someone listens: a window that is never recorded never touches GL itself.
    if (!_glChecked) {
        _glChecked = true;
        _gl = GLFrameReadback::For(_renderer);
    }
    if (_gl) {
        _gl->Publish(width, height, _pool);
        return true;
    }
    const Layout layout = LayoutFor(_renderer);
    auto buffer = _pool.Take(static_cast<size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, layout.format, buffer->data(), width * 4) != 0) return false;
    FramePixels frame{width, height, width * 4, buffer->data()};
    frame.order = layout.order;
    frame.buffer = std::move(buffer);
    if (Engine::HasCurrent()) {
        frame.frame = Engine::Current().frameCount();
        frame.time = Engine::Current().time();
    }
    FrameListeners::Publish(frame);
    return true;
}

} // namespace Okavel
