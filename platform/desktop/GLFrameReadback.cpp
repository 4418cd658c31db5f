/*
 * Frames travel to the listeners through two GL pixel buffers used in turn. On each call Publish
 * starts a read in one slot through Issue, and Deliver copies out whichever earlier reads are due,
 * oldest first. A non-null fence is what marks a slot as holding a read in flight, so whatever
 * ends a read also clears the fence. The GL calls need the renderer's context to be current on the
 * calling thread.
 */
#include "platform/desktop/GLFrameReadback.h"

#include "platform/core/Engine.h"

#include <SDL_opengl.h>

#include <cstring>
#include <string>

namespace Okavel {

struct GLFrameReadback::Functions {
    PFNGLGENBUFFERSPROC GenBuffers = nullptr;
    PFNGLDELETEBUFFERSPROC DeleteBuffers = nullptr;
    PFNGLBINDBUFFERPROC BindBuffer = nullptr;
    PFNGLBUFFERDATAPROC BufferData = nullptr;
    PFNGLMAPBUFFERRANGEPROC MapBufferRange = nullptr;
    PFNGLUNMAPBUFFERPROC UnmapBuffer = nullptr;
    PFNGLFENCESYNCPROC FenceSync = nullptr;
    PFNGLDELETESYNCPROC DeleteSync = nullptr;
    PFNGLGETSYNCIVPROC GetSynciv = nullptr;
    PFNGLCLIENTWAITSYNCPROC ClientWaitSync = nullptr;
    void(APIENTRY* ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) = nullptr;
    void(APIENTRY* PixelStorei)(GLenum, GLint) = nullptr;

    template <class F> static bool Load(F& f, const char* name) {
        f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
        return f != nullptr;
    }
    // Stops at the first name that cannot be loaded, leaving the later pointers null. For then
    // discards the table, so a constructed reader has every pointer set and calls them unchecked.
    bool LoadAll() {
        return Load(GenBuffers, "glGenBuffers") && Load(DeleteBuffers, "glDeleteBuffers") &&
               Load(BindBuffer, "glBindBuffer") && Load(BufferData, "glBufferData") &&
               Load(MapBufferRange, "glMapBufferRange") && Load(UnmapBuffer, "glUnmapBuffer") &&
               Load(FenceSync, "glFenceSync") && Load(DeleteSync, "glDeleteSync") &&
               Load(GetSynciv, "glGetSynciv") && Load(ClientWaitSync, "glClientWaitSync") &&
               Load(ReadPixels, "glReadPixels") && Load(PixelStorei, "glPixelStorei");
    }
};

std::unique_ptr<GLFrameReadback> GLFrameReadback::For(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // The match is exact: "opengles2" is refused too, and FrameReadback then reads through SDL
    // instead.
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "opengl")
        return nullptr;
    // The renderer's context is current once it has run its commands.
    SDL_RenderFlush(renderer);
    if (!SDL_GL_GetCurrentContext()) return nullptr;
    auto gl = std::make_unique<Functions>();
    if (!gl->LoadAll()) return nullptr;
    return std::unique_ptr<GLFrameReadback>(new GLFrameReadback(renderer, std::move(gl)));
}

GLFrameReadback::GLFrameReadback(SDL_Renderer* renderer, std::unique_ptr<Functions> gl)
    : _renderer(renderer), _gl(std::move(gl)) {}

GLFrameReadback::~GLFrameReadback() {
    Drop();
    for (auto& read : _reads)
        if (read.buffer) _gl->DeleteBuffers(1, &read.buffer);
}

// Buffers and their capacities stay for the next reads. With the fence gone Publish passes over
// the slot, so its pixels reach no listener.
void GLFrameReadback::Drop() {
    for (auto& read : _reads) {
        if (read.fence) _gl->DeleteSync(static_cast<GLsync>(read.fence));
        read.fence = nullptr;
    }
}

// Polls without blocking. The status starts as unsignaled, so a query that writes nothing counts
// as not done.
bool GLFrameReadback::Done(const Read& read) const {
    GLint status = GL_UNSIGNALED;
    _gl->GetSynciv(static_cast<GLsync>(read.fence), GL_SYNC_STATUS, 1, nullptr, &status);
    return status == GL_SIGNALED;
}

void GLFrameReadback::Issue(Read& read, int width, int height) {
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    if (!read.buffer) _gl->GenBuffers(1, &read.buffer);
    // With a pack buffer bound, glReadPixels takes its last argument as an offset into it: the
    // null below means its first byte, not a missing destination.
    _gl->BindBuffer(GL_PIXEL_PACK_BUFFER, read.buffer);
    // Storage is renewed only when the byte count changes: 800 x 600 and 600 x 800 both need
    // 1,920,000 bytes and share it.
    if (read.capacity != bytes) {
        _gl->BufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
        read.capacity = bytes;
    }
    // SDL's own read-back changes the packing; rows here are whole and tight.
    _gl->PixelStorei(GL_PACK_ALIGNMENT, 4);
    _gl->PixelStorei(GL_PACK_ROW_LENGTH, 0);
    // B, G, R, A bytes: the window's own order, read without conversion.
    _gl->ReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    // Left bound, the buffer would capture SDL's own later read-backs.
    _gl->BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // Placed after the read, so its signal covers the read as well.
    read.fence = _gl->FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    read.width = width;
    read.height = height;
    // The window's rows come bottom-up; a target texture's SDL keeps top-down.
    read.topDown = SDL_GetRenderTarget(_renderer) != nullptr;
    read.issued = SDL_GetPerformanceCounter();
    // Stamped now, because the engine may have moved on by the time Deliver runs.
    read.frame = Engine::HasCurrent() ? Engine::Current().frameCount() : 0;
    read.time = Engine::HasCurrent() ? Engine::Current().time() : 0;
}

void GLFrameReadback::Deliver(Read& read, FrameBufferPool& pool) {
    auto fence = static_cast<GLsync>(read.fence);
    // Cleared before anything else, so a later Drop cannot delete the same fence twice and the
    // slot is free even if mapping fails.
    read.fence = nullptr;
    // Rarely still busy: only when the GPU is two frames behind.
    _gl->ClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64{1'000'000'000});
    _gl->DeleteSync(fence);
    const std::size_t row = static_cast<std::size_t>(read.width) * 4;
    _gl->BindBuffer(GL_PIXEL_PACK_BUFFER, read.buffer);
    const auto* mapped = static_cast<const std::uint8_t*>(_gl->MapBufferRange(
        GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(read.capacity), GL_MAP_READ_BIT));
    // When mapping fails the frame is skipped and nothing is published.
    if (mapped) {
        auto buffer = pool.Take(read.capacity);
        for (int y = 0; y < read.height; ++y) {
            // For a bottom-up read of height 3, output rows 0, 1, 2 come from mapped rows 2, 1, 0.
            const int from = read.topDown ? y : read.height - 1 - y;
            std::memcpy(buffer->data() + row * y, mapped + row * from, row);
        }
        // The pixels are copied by now, and GL must not read into a buffer that is still mapped.
        _gl->UnmapBuffer(GL_PIXEL_PACK_BUFFER);
        _gl->BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        FramePixels frame{read.width, read.height, static_cast<int>(row), buffer->data()};
        frame.order = FramePixels::Order::BGRA;
        frame.frame = read.frame;
        frame.time = read.time;
        frame.delay = static_cast<double>(SDL_GetPerformanceCounter() - read.issued) /
                      static_cast<double>(SDL_GetPerformanceFrequency());
        frame.buffer = std::move(buffer);
        FrameListeners::Publish(frame);
        return;
    }
    _gl->BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

void GLFrameReadback::Publish(int width, int height, FrameBufferPool& pool) {
    if (width <= 0 || height <= 0) return;
    // SDL batches its drawing: the frame must be in GL before it is read.
    SDL_RenderFlush(_renderer);
    // One read of another size drops both slots.
    for (auto& read : _reads)
        if (read.fence && (read.width != width || read.height != height)) Drop();
    Read& slot = _reads[static_cast<size_t>(_next)];
    Read& previous = _reads[static_cast<size_t>(1 - _next)];
    // In order: the read from two frames ago (if it was not done last frame), this frame's, then last frame's
    // once done.
    if (slot.fence) Deliver(slot, pool);
    // Say frame 10 went into slot 0 and frame 11 now goes into slot 1: frame 10 is delivered below
    // if its fence has signaled. If not, frame 12 finds it in its own slot and delivers it before
    // reusing the buffer.
    Issue(slot, width, height);
    if (previous.fence && Done(previous)) Deliver(previous, pool);
    _next = 1 - _next;
}

} // namespace Okavel
