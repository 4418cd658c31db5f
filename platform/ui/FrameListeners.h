#pragma once
// Frames handed on after they are drawn: a screen recorder, a thumbnail
// writer or a test subscribes here and the renderer that drew the frame (any
// backend) publishes it, so that neither side knows the other. Listeners run
// on the main thread right after drawing; the pixels are valid only during the
// call (copy what you keep, or hold the frame's shared buffer when it has
// one). The renderer reads its pixels back only while someone listens.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Okavel {

struct FramePixels {
    // The bytes of a pixel in memory: a renderer hands its own order on, so
    // that the main thread never converts; the encoder's worker does.
    enum class Order { RGBA, BGRA };

    int width = 0, height = 0;
    int pitch = 0;                      // bytes per row
    const std::uint8_t* rgba = nullptr; // rows from the top, 8-bit channels in `order`
    long long frame = 0;                // the engine's frame count
    double time = 0;                    // the engine's clock, seconds
    Order order = Order::RGBA;
    // Seconds between drawing and publishing: a renderer that reads back
    // without waiting for the GPU hands a frame on a frame or two later.
    double delay = 0;
    // When set, the pixels live in this buffer and a listener may keep it
    // beyond the call instead of copying it; the publisher takes another
    // buffer for its next frame while anyone holds this one.
    std::shared_ptr<const std::vector<std::uint8_t>> buffer = {};
};

class FrameListeners {
public:
    using Listener = std::function<void(const FramePixels&)>;

    static int Add(Listener listener);
    static void Remove(int id);
    static bool Any();
    static void Publish(const FramePixels& frame);
    // Forgets every listener (tests, shutdown).
    static void Reset();

private:
    struct Entry {
        int id;
        Listener listener;
    };
    static std::vector<Entry>& List();
};

} // namespace Okavel
