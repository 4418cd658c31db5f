#pragma once
// A Video4Linux2 camera (/dev/videoN): memory-mapped streaming buffers, the
// camera's own YUYV or MJPEG frames, and an event descriptor beside the
// device in the poll so that Interrupt wakes a waiting Read at once.
#include "platform/media/CameraDevice.h"

#include <atomic>
#include <vector>

namespace Okavel {

class V4L2CameraDevice : public CameraDevice {
public:
    explicit V4L2CameraDevice(std::string path);
    ~V4L2CameraDevice() override;
    V4L2CameraDevice(const V4L2CameraDevice&) = delete;
    V4L2CameraDevice& operator=(const V4L2CameraDevice&) = delete;

    // A capture device that can stream: what a camera list shows.
    static bool IsCamera(const std::string& path);

    bool Start(int width, int height, int frameRate) override;
    const CameraFormat& format() const override { return _format; }
    ReadResult Read(CameraFrame& frame) override;
    void Interrupt() override;
    void Stop() override;
    const std::string& error() const override { return _error; }
    const std::string& name() const override { return _path; }

private:
    struct Buffer {
        void* start = nullptr;
        std::size_t length = 0;
    };
    bool Fail(const std::string& what);
    bool Negotiate(int width, int height, int frameRate);
    bool MapBuffers();

    std::string _path;
    std::string _error;
    CameraFormat _format;
    int _fd = -1;
    int _wake = -1;
    bool _streaming = false;
    std::vector<Buffer> _buffers;
    int _held = -1; // the buffer the last Read handed out, queued again at the next
    std::atomic<bool> _interrupted{false};
};

} // namespace Okavel
