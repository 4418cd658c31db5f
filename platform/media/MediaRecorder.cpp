#include "platform/media/MediaRecorder.h"

#include <vector>

namespace Okavel {

void MediaRecorder::CommitFrame(const FramePixels& frame, double timestamp) {
    if (frame.order == FramePixels::Order::RGBA) {
        CommitFrame(frame.rgba, frame.width, frame.height, frame.pitch, timestamp);
        return;
    }
    if (!frame.rgba || frame.width <= 0 || frame.height <= 0) return;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(frame.width) * frame.height * 4);
    for (int y = 0; y < frame.height; ++y) {
        const std::uint8_t* from = frame.rgba + static_cast<size_t>(frame.pitch) * y;
        std::uint8_t* to = rgba.data() + static_cast<size_t>(frame.width) * 4 * y;
        for (int x = 0; x < frame.width; ++x, from += 4, to += 4) {
            to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = from[3];
        }
    }
    CommitFrame(rgba.data(), frame.width, frame.height, frame.width * 4, timestamp);
}

} // namespace Okavel
