/*
 * A worker thread reads camera frames, converts them to the wanted size and leaves the newest in
 * _newest, where UpdateTexture picks it up. _mutex guards that picture together with the _fresh,
 * _ended and _failure state, and _arrived wakes WaitForFrame when any of it changes. Start and
 * Stop bracket the worker's life.
 */
#include "platform/media/WebCamCapture.h"

#include "platform/media/CameraFrameConverter.h"

#include <utility>

namespace Okavel {

WebCamCapture::WebCamCapture(std::unique_ptr<CameraDevice> device, Settings settings)
    : _device(std::move(device)), _settings(settings) {}

WebCamCapture::~WebCamCapture() {
    Stop();
}

bool WebCamCapture::Start() {
    if (running()) return true;
    if (!_device->Start(_settings.cameraWidth, _settings.cameraHeight, _settings.frameRate)) {
        _error = _device->error();
        return false;
    }
    {
        std::lock_guard lock(_mutex);
        _fresh = _ended = false;
        _failure.clear();
    }
    _worker = std::thread([this] { Run(); });
    return true;
}

void WebCamCapture::Stop() {
    if (!running()) return;
    // The order matters: Interrupt makes a blocked Read return so that the join can finish, and
    // the device is stopped once the worker no longer reads from it.
    _device->Interrupt();
    _worker.join();
    _device->Stop();
}

void WebCamCapture::Run() {
    // Built here because the device has been started by now and its format is the one the frames
    // arrive in.
    CameraFrameConverter converter(_device->format(), _settings.width, _settings.height, _settings.mirror);
    std::vector<std::uint8_t> picture;
    std::string failure;
    for (;;) {
        CameraFrame frame;
        auto got = _device->Read(frame);
        if (got == CameraDevice::ReadResult::Interrupted) break;
        if (got == CameraDevice::ReadResult::Failed) {
            failure = _device->error().empty() ? _device->name() + ": the camera stopped" : _device->error();
            break;
        }
        // A frame that cannot be converted is counted and passed over; it does not end the
        // capture.
        if (!converter.Convert(frame, picture)) {
            ++_skipped;
            continue;
        }
        ++_converted;
        {
            std::lock_guard lock(_mutex);
            // A picture the main thread never took is simply written over next.
            std::swap(_newest, picture);
            _fresh = true;
        }
        _arrived.notify_all();
    }
    {
        std::lock_guard lock(_mutex);
        // Also set after an interrupt, with an empty failure, so that a waiter does not sit out
        // its whole timeout.
        _ended = true;
        _failure = std::move(failure);
    }
    _arrived.notify_all();
}

bool WebCamCapture::UpdateTexture(Texture2D& texture) {
    std::vector<std::uint8_t> picture;
    {
        std::lock_guard lock(_mutex);
        if (!_fresh) return false;
        _fresh = false;
        picture = std::move(_newest);
        _newest.clear();
    }
    // The pixels were moved out under the lock, and the texture is filled after releasing it, so
    // the worker is not held up meanwhile.
    texture.SetPixels(_settings.width, _settings.height, std::move(picture));
    return true;
}

std::string WebCamCapture::TakeFailure() {
    std::lock_guard lock(_mutex);
    // Reading clears the text, so one failure is reported once.
    return std::exchange(_failure, {});
}

bool WebCamCapture::WaitForFrame(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    // The picture is not consumed here; UpdateTexture still has to take it. One that arrived
    // before the camera ended still gives true, while a timeout or an end without a picture gives
    // false.
    return _arrived.wait_for(lock, timeout, [&] { return _fresh || _ended; }) && _fresh;
}

} // namespace Okavel
