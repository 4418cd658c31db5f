#include "platform/media/V4L2CameraDevice.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Okavel {

namespace {

constexpr unsigned bufferCount = 4;

int Control(int fd, unsigned long request, void* argument) {
    int r;
    do
        r = ::ioctl(fd, request, argument);
    while (r < 0 && errno == EINTR);
    return r;
}

std::uint32_t CapabilitiesOf(const v4l2_capability& cap) {
    return (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
}

bool Offers(int fd, std::uint32_t fourcc) {
    v4l2_fmtdesc desc{};
    desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    for (desc.index = 0; Control(fd, VIDIOC_ENUM_FMT, &desc) == 0; ++desc.index)
        if (desc.pixelformat == fourcc) return true;
    return false;
}

} // namespace

V4L2CameraDevice::V4L2CameraDevice(std::string path) : _path(std::move(path)) {}

V4L2CameraDevice::~V4L2CameraDevice() {
    Stop();
}

bool V4L2CameraDevice::IsCamera(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    v4l2_capability cap{};
    bool camera = Control(fd, VIDIOC_QUERYCAP, &cap) == 0 && (CapabilitiesOf(cap) & V4L2_CAP_VIDEO_CAPTURE) &&
                  (CapabilitiesOf(cap) & V4L2_CAP_STREAMING);
    ::close(fd);
    return camera;
}

bool V4L2CameraDevice::Fail(const std::string& what) {
    _error = _path + ": " + what;
    Stop();
    return false;
}

bool V4L2CameraDevice::Start(int width, int height, int frameRate) {
    Stop();
    _error.clear();
    _interrupted = false;
    _fd = ::open(_path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (_fd < 0) return Fail(std::string("cannot open: ") + std::strerror(errno));
    v4l2_capability cap{};
    if (Control(_fd, VIDIOC_QUERYCAP, &cap) < 0) return Fail("not a Video4Linux device");
    if (!(CapabilitiesOf(cap) & V4L2_CAP_VIDEO_CAPTURE)) return Fail("not a capture device");
    if (!(CapabilitiesOf(cap) & V4L2_CAP_STREAMING)) return Fail("cannot stream");
    if (!Negotiate(width, height, frameRate) || !MapBuffers()) return false;
    _wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (_wake < 0) return Fail(std::string("eventfd: ") + std::strerror(errno));
    for (unsigned i = 0; i < _buffers.size(); ++i) {
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        buf.index = i;
        if (Control(_fd, VIDIOC_QBUF, &buf) < 0) return Fail(std::string("queue: ") + std::strerror(errno));
    }
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Control(_fd, VIDIOC_STREAMON, &type) < 0)
        return Fail(std::string("stream on: ") + std::strerror(errno));
    _streaming = true;
    return true;
}

bool V4L2CameraDevice::Negotiate(int width, int height, int frameRate) {
    // YUYV needs no decoding; MJPEG is what many cameras offer at larger sizes.
    std::uint32_t fourcc = 0;
    if (Offers(_fd, V4L2_PIX_FMT_YUYV))
        fourcc = V4L2_PIX_FMT_YUYV;
    else if (Offers(_fd, V4L2_PIX_FMT_MJPEG))
        fourcc = V4L2_PIX_FMT_MJPEG;
    else
        return Fail("offers neither YUYV nor MJPEG");
    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    fmt.fmt.pix.width = static_cast<std::uint32_t>(width);
    fmt.fmt.pix.height = static_cast<std::uint32_t>(height);
    fmt.fmt.pix.pixelformat = fourcc;
    fmt.fmt.pix.field = V4L2_FIELD_NONE;
    if (Control(_fd, VIDIOC_S_FMT, &fmt) < 0) return Fail(std::string("set format: ") + std::strerror(errno));
    // The driver answers with what it will really send.
    if (fmt.fmt.pix.pixelformat != fourcc) return Fail("refused the picture format");
    if (fmt.fmt.pix.width == 0 || fmt.fmt.pix.height == 0) return Fail("gave an empty picture size");
    _format.pixels = fourcc == V4L2_PIX_FMT_YUYV ? CameraPixelFormat::YUYV : CameraPixelFormat::MJPEG;
    _format.width = static_cast<int>(fmt.fmt.pix.width);
    _format.height = static_cast<int>(fmt.fmt.pix.height);
    _format.stride = std::max(static_cast<int>(fmt.fmt.pix.bytesperline), _format.width * 2);
    _format.frameRate = frameRate;
    v4l2_streamparm parm{};
    parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    parm.parm.capture.timeperframe.numerator = 1;
    parm.parm.capture.timeperframe.denominator = static_cast<std::uint32_t>(frameRate);
    // Not every camera sets its rate; the one it keeps is fine for a preview.
    if (Control(_fd, VIDIOC_S_PARM, &parm) == 0 && parm.parm.capture.timeperframe.numerator > 0)
        _format.frameRate = static_cast<int>(parm.parm.capture.timeperframe.denominator /
                                             parm.parm.capture.timeperframe.numerator);
    return true;
}

bool V4L2CameraDevice::MapBuffers() {
    v4l2_requestbuffers req{};
    req.count = bufferCount;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    if (Control(_fd, VIDIOC_REQBUFS, &req) < 0) return Fail(std::string("buffers: ") + std::strerror(errno));
    if (req.count < 2) return Fail("too few buffers");
    for (unsigned i = 0; i < req.count; ++i) {
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        buf.index = i;
        if (Control(_fd, VIDIOC_QUERYBUF, &buf) < 0)
            return Fail(std::string("buffer: ") + std::strerror(errno));
        void* start = ::mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, _fd, buf.m.offset);
        if (start == MAP_FAILED) return Fail(std::string("map: ") + std::strerror(errno));
        _buffers.push_back({start, buf.length});
    }
    return true;
}

CameraDevice::ReadResult V4L2CameraDevice::Read(CameraFrame& frame) {
    if (_fd < 0 || !_streaming) return ReadResult::Failed;
    if (_held >= 0) {
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        buf.index = static_cast<std::uint32_t>(_held);
        _held = -1;
        if (Control(_fd, VIDIOC_QBUF, &buf) < 0) {
            _error = _path + ": queue: " + std::strerror(errno);
            return ReadResult::Failed;
        }
    }
    for (;;) {
        if (_interrupted) return ReadResult::Interrupted;
        pollfd fds[2] = {{_fd, POLLIN, 0}, {_wake, POLLIN, 0}};
        int ready = ::poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            _error = _path + ": poll: " + std::strerror(errno);
            return ReadResult::Failed;
        }
        if (_interrupted || (fds[1].revents & POLLIN)) return ReadResult::Interrupted;
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            _error = _path + ": the camera went away";
            return ReadResult::Failed;
        }
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        if (Control(_fd, VIDIOC_DQBUF, &buf) < 0) {
            if (errno == EAGAIN) continue;
            _error = _path + ": read: " + std::strerror(errno);
            return ReadResult::Failed;
        }
        if (buf.index >= _buffers.size()) {
            _error = _path + ": the driver returned an unknown buffer";
            return ReadResult::Failed;
        }
        _held = static_cast<int>(buf.index);
        frame.data = static_cast<const std::uint8_t*>(_buffers[buf.index].start);
        frame.size = std::min<std::size_t>(buf.bytesused, _buffers[buf.index].length);
        return ReadResult::Frame;
    }
}

void V4L2CameraDevice::Interrupt() {
    _interrupted = true;
    if (_wake < 0) return;
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(_wake, &one, sizeof one);
}

void V4L2CameraDevice::Stop() {
    if (_fd >= 0 && _streaming) {
        int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        Control(_fd, VIDIOC_STREAMOFF, &type);
    }
    _streaming = false;
    _held = -1;
    for (auto& b : _buffers)
        ::munmap(b.start, b.length);
    _buffers.clear();
    if (_fd >= 0) {
        v4l2_requestbuffers req{};
        req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        req.memory = V4L2_MEMORY_MMAP;
        Control(_fd, VIDIOC_REQBUFS, &req);
        ::close(_fd);
    }
    _fd = -1;
    if (_wake >= 0) ::close(_wake);
    _wake = -1;
}

} // namespace Okavel
