#pragma once
// Reading a frame back from an OpenGL window without waiting for the GPU: the
// read goes into a pixel buffer object and returns at once, a fence marks when
// the GPU has written it, and the frame is copied out (turned top-down) a
// frame or two later, when it is done. Frames reach the listeners one frame
// late, with the engine's frame count and time of when they were drawn and
// their age in `delay`. Two buffers take turns; a read still not done when its
// buffer is needed again is waited for (the GPU is then two frames behind).
#include "platform/ui/FrameBufferPool.h"
#include "platform/ui/FrameListeners.h"

#include <SDL.h>

#include <array>
#include <memory>

namespace Okavel {

class GLFrameReadback {
public:
    // Null unless the renderer is SDL's OpenGL one and its context has pixel buffers and fences.
    static std::unique_ptr<GLFrameReadback> For(SDL_Renderer* renderer);
    ~GLFrameReadback();
    GLFrameReadback(const GLFrameReadback&) = delete;
    GLFrameReadback& operator=(const GLFrameReadback&) = delete;

    // Starts this frame's read and hands finished ones to the listeners.
    void Publish(int width, int height, FrameBufferPool& pool);
    // Forgets reads in flight (nobody listens any more, or the size changed).
    void Drop();

private:
    struct Functions;
    struct Read {
        unsigned buffer = 0;
        std::size_t capacity = 0;
        void* fence = nullptr; // GLsync
        int width = 0, height = 0;
        bool topDown = false;
        long long frame = 0;
        double time = 0;
        Uint64 issued = 0;
    };
    GLFrameReadback(SDL_Renderer* renderer, std::unique_ptr<Functions> gl);
    void Issue(Read& read, int width, int height);
    bool Done(const Read& read) const;
    void Deliver(Read& read, FrameBufferPool& pool);

    SDL_Renderer* _renderer;
    std::unique_ptr<Functions> _gl;
    std::array<Read, 2> _reads;
    int _next = 0;
};

} // namespace Okavel
