#pragma once
// One picture to JPEG bytes (baseline, 4:2:0, full-range colour as photo
// viewers expect), through FFmpeg's MJPEG encoder. Pure computation: safe on
// any thread, so a recorder encodes on a worker and a test makes camera frames.
#include <cstdint>
#include <string>

namespace Okavel {

class JPEGEncoder {
public:
    enum class Layout { RGBA, BGRA };
    // quality 1 (smallest) to 100 (best). Throws IOException when the encoder is missing or refuses.
    static std::string Encode(const std::uint8_t* pixels, int width, int height, int pitch, int quality = 90,
                              Layout layout = Layout::RGBA);
};

} // namespace Okavel
