#pragma once
// Frames handed on after they are drawn: a screen recorder, a thumbnail
// writer or a test subscribes here and the renderer that drew the frame (any
// backend) publishes it, so that neither side knows the other. Listeners run
// on the main thread right after drawing; the pixels are valid only during the
// call (copy what you keep). The renderer reads its pixels back only while
// someone listens.
#include <cstdint>
#include <functional>
#include <vector>

namespace Okavel {

struct FramePixels {
    int width = 0, height = 0;
    int pitch = 0;                      // bytes per row
    const std::uint8_t* rgba = nullptr; // rows from the top, 8-bit R, G, B, A
    long long frame = 0;                // the engine's frame count
    double time = 0;                    // the engine's clock, seconds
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
