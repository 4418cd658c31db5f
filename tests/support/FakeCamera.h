#pragma once
// A camera this machine does not have, behind the platform's camera-device
// interface: the test hands it frames (YUYV or MJPEG bytes) one at a time and
// can make it refuse to start or fail mid-stream. Read blocks like a real
// camera until a frame, a failure or an Interrupt arrives.
#include "platform/media/CameraDevice.h"
#include "platform/media/JPEGEncoder.h"
#include "platform/media/WebCam.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace Okavel::Testing {

struct Rgb {
    int r, g, b;
};

class FakeCamera {
public:
    CameraFormat format{CameraPixelFormat::YUYV, 640, 480, 640 * 2, 30};
    std::string refuseStart; // non-empty: Start fails with this reason

    void Deliver(std::vector<std::uint8_t> frame) {
        {
            std::lock_guard lock(_mutex);
            _frames.push_back(std::move(frame));
        }
        _wake.notify_all();
    }
    void Fail(std::string reason) {
        {
            std::lock_guard lock(_mutex);
            _failure = std::move(reason);
        }
        _wake.notify_all();
    }
    int starts() const {
        std::lock_guard lock(_mutex);
        return _starts;
    }

    // A YUYV frame of the camera's format: the left and right halves in two colours.
    std::vector<std::uint8_t> Yuyv(Rgb left, Rgb right) const {
        return Yuyv([&](int x, int) { return x < format.width / 2 ? left : right; });
    }
    // A YUYV frame of any picture, given pixel by pixel.
    std::vector<std::uint8_t> Yuyv(const std::function<Rgb(int x, int y)>& picture) const {
        std::vector<std::uint8_t> frame(static_cast<size_t>(format.stride) * format.height);
        for (int y = 0; y < format.height; ++y)
            for (int x = 0; x < format.width; x += 2) {
                auto [Y, U, V] = Limited(picture(x, y));
                std::uint8_t* p = &frame[static_cast<size_t>(y) * format.stride + static_cast<size_t>(x) * 2];
                p[0] = Y, p[1] = U, p[2] = Y, p[3] = V;
            }
        return frame;
    }
    // The same picture as a camera's MJPEG frame.
    std::vector<std::uint8_t> Mjpeg(Rgb left, Rgb right) const {
        std::vector<std::uint8_t> rgba(static_cast<size_t>(format.width) * format.height * 4);
        for (int y = 0; y < format.height; ++y)
            for (int x = 0; x < format.width; ++x) {
                Rgb c = x < format.width / 2 ? left : right;
                std::uint8_t* p = &rgba[(static_cast<size_t>(y) * format.width + x) * 4];
                p[0] = static_cast<std::uint8_t>(c.r), p[1] = static_cast<std::uint8_t>(c.g),
                p[2] = static_cast<std::uint8_t>(c.b), p[3] = 255;
            }
        auto bytes = JPEGEncoder::Encode(rgba.data(), format.width, format.height, format.width * 4, 95);
        return {bytes.begin(), bytes.end()};
    }

    class Device : public CameraDevice {
    public:
        Device(std::shared_ptr<FakeCamera> camera, std::string name)
            : _camera(std::move(camera)), _name(std::move(name)) {}
        bool Start(int, int, int) override {
            std::lock_guard lock(_camera->_mutex);
            ++_camera->_starts;
            _camera->_interrupted = false;
            _error = _camera->refuseStart.empty() ? "" : _name + ": " + _camera->refuseStart;
            return _error.empty();
        }
        const CameraFormat& format() const override { return _camera->format; }
        ReadResult Read(CameraFrame& frame) override {
            std::unique_lock lock(_camera->_mutex);
            _camera->_wake.wait(lock, [&] {
                return _camera->_interrupted || !_camera->_failure.empty() || !_camera->_frames.empty();
            });
            if (_camera->_interrupted) return ReadResult::Interrupted;
            if (!_camera->_failure.empty()) {
                _error = _name + ": " + _camera->_failure;
                return ReadResult::Failed;
            }
            _held = std::move(_camera->_frames.front());
            _camera->_frames.pop_front();
            frame = {_held.data(), _held.size()};
            return ReadResult::Frame;
        }
        void Interrupt() override {
            {
                std::lock_guard lock(_camera->_mutex);
                _camera->_interrupted = true;
            }
            _camera->_wake.notify_all();
        }
        void Stop() override {}
        const std::string& error() const override { return _error; }
        const std::string& name() const override { return _name; }

    private:
        std::shared_ptr<FakeCamera> _camera;
        std::string _name, _error;
        std::vector<std::uint8_t> _held;
    };

    // The machine's camera list holds this one camera.
    class Backend : public WebCam::Backend {
    public:
        explicit Backend(std::shared_ptr<FakeCamera> camera) : _camera(std::move(camera)) {}
        std::vector<std::string> Devices() override { return {"fake-camera"}; }
        std::unique_ptr<CameraDevice> Open(const std::string& name) override {
            return std::make_unique<Device>(_camera, name);
        }

    private:
        std::shared_ptr<FakeCamera> _camera;
    };

    // BT.601 studio range, which is what a camera's YUYV means.
    static std::tuple<std::uint8_t, std::uint8_t, std::uint8_t> Limited(Rgb c) {
        auto clamp = [](double v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
        double Y = 16 + 0.257 * c.r + 0.504 * c.g + 0.098 * c.b;
        double U = 128 - 0.148 * c.r - 0.291 * c.g + 0.439 * c.b;
        double V = 128 + 0.439 * c.r - 0.368 * c.g - 0.071 * c.b;
        return {clamp(Y), clamp(U), clamp(V)};
    }

private:
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::vector<std::uint8_t>> _frames;
    std::string _failure;
    bool _interrupted = false;
    int _starts = 0;
};

} // namespace Okavel::Testing
