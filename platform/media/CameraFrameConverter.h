#pragma once
// A camera's raw frame (YUYV, or MJPEG decoded first) to an RGBA picture of
// the preview's size: the middle of the camera's picture, cut to the
// preview's shape rather than squeezed, and mirrored on request so that a
// child sees themself as in a mirror. Worker-thread only; one per stream.
#include "platform/media/CameraDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace Okavel {

class CameraFrameConverter {
public:
    CameraFrameConverter(CameraFormat input, int width, int height, bool mirror);
    ~CameraFrameConverter();
    CameraFrameConverter(const CameraFrameConverter&) = delete;
    CameraFrameConverter& operator=(const CameraFrameConverter&) = delete;

    // False (reason in error()) for a frame that cannot be read: a short or
    // damaged frame is skipped, the stream goes on.
    bool Convert(const CameraFrame& frame, std::vector<std::uint8_t>& rgba);
    const std::string& error() const { return _error; }

private:
    struct State;
    bool Scale(const std::uint8_t* const planes[4], const int strides[4], int format, int width, int height,
               std::vector<std::uint8_t>& rgba);
    CameraFormat _input;
    int _width, _height;
    bool _mirror;
    std::string _error;
    std::unique_ptr<State> _s;
};

} // namespace Okavel
