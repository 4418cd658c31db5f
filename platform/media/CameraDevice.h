#pragma once
// One camera as a stream of raw frames, in the format the camera and we agree
// on: packed YUYV (4:2:2) or MJPEG. A worker thread reads it; Read blocks
// until a frame, a failure or an Interrupt (from any thread) arrives, never
// spinning. Start and Stop belong to the owner, outside the reading thread.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Okavel {

enum class CameraPixelFormat { YUYV, MJPEG };

struct CameraFormat {
    CameraPixelFormat pixels = CameraPixelFormat::YUYV;
    int width = 0, height = 0;
    int stride = 0; // bytes per row of a YUYV frame
    int frameRate = 0;
};

struct CameraFrame {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

class CameraDevice {
public:
    enum class ReadResult { Frame, Interrupted, Failed };

    virtual ~CameraDevice() = default;

    // Agrees on the format nearest the request and starts streaming; false
    // with the reason in error().
    virtual bool Start(int width, int height, int frameRate) = 0;
    virtual const CameraFormat& format() const = 0;
    // The frame's bytes stay valid until the next Read or Stop.
    virtual ReadResult Read(CameraFrame& frame) = 0;
    // Any thread; every later Read returns Interrupted until the next Start.
    virtual void Interrupt() = 0;
    virtual void Stop() = 0;
    virtual const std::string& error() const = 0;
    virtual const std::string& name() const = 0;
};

} // namespace Okavel
