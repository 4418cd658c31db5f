/*
 * Draws the scene through a software renderer into a surface in memory and hands the result to the
 * frame listeners. If surface or renderer cannot be made, ok() stays false and both Follow and
 * RenderFrame do nothing. Follow ties RenderFrame to the engine clock until the destructor unhooks
 * it.
 */
#include "platform/desktop/OffscreenFrameSource.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/ui/FrameListeners.h"

namespace Okavel {

OffscreenFrameSource::OffscreenFrameSource(int width, int height) : _width(width), _height(height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        Log::Error(std::string("No off-screen renderer: ") + SDL_GetError());
        return;
    }
    _scene = std::make_unique<SceneRenderer>(_renderer);
}

OffscreenFrameSource::~OffscreenFrameSource() {
    if (_clockListener) Engine::RemoveClockListener(_clockListener);
    // The scene renderer destroys its own texture, so it must go while the SDL renderer lives; the
    // surface, being the renderer's target, goes last.
    _scene.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

void OffscreenFrameSource::Follow() {
    if (_clockListener || !ok()) return;
    _clockListener = Engine::AddClockListener([this](Engine&, double) { RenderFrame(); });
}

void OffscreenFrameSource::RenderFrame() {
    if (!ok()) return;
    // A renderer that publishes its own frames already told the listeners.
    bool published = false;
    // Captures a local by reference, so it must be removed before returning, and before Any() is
    // asked whether real listeners remain.
    int watch = FrameListeners::Add([&](const FramePixels&) { published = true; });
    _scene->Render();
    SDL_RenderPresent(_renderer);
    FrameListeners::Remove(watch);
    if (published || !FrameListeners::Any()) return;
    FramePixels frame{_width, _height, pitch(), pixels()};
    if (Engine::HasCurrent()) {
        frame.frame = Engine::Current().frameCount();
        frame.time = Engine::Current().time();
    }
    FrameListeners::Publish(frame);
}

const std::uint8_t* OffscreenFrameSource::pixels() const {
    return _surface ? static_cast<const std::uint8_t*>(_surface->pixels) : nullptr;
}

int OffscreenFrameSource::pitch() const {
    return _surface ? _surface->pitch : 0;
}

} // namespace Okavel
