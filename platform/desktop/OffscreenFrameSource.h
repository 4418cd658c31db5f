#pragma once
// A renderer that lives across frames without a window: each RenderFrame draws
// the running scene into a software surface and hands the picture to the frame
// listeners (a screen recorder, a test). The software renderer draws into
// memory the main thread already owns, so there is no read-back to wait for:
// listeners get the surface's own pixels. Follow() renders on its own at the
// start of every frame (the picture the previous frame left), for runs that
// record without a window.
#include <SDL.h>

#include <cstdint>

#include <memory>

namespace Okavel {

class SceneRenderer;

class OffscreenFrameSource {
public:
    OffscreenFrameSource(int width, int height);
    ~OffscreenFrameSource();
    OffscreenFrameSource(const OffscreenFrameSource&) = delete;
    OffscreenFrameSource& operator=(const OffscreenFrameSource&) = delete;

    bool ok() const { return _renderer != nullptr; }
    int width() const { return _width; }
    int height() const { return _height; }

    // Draws and publishes the current frame.
    void RenderFrame();
    void Follow();
    // The last picture, RGBA rows from the top.
    const std::uint8_t* pixels() const;
    int pitch() const;

private:
    int _width, _height;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SceneRenderer> _scene;
    int _clockListener = 0;
};

} // namespace Okavel
