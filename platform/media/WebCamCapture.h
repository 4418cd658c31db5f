#pragma once
// A live camera picture for the screen: a worker thread of its own reads the
// camera, converts each frame to the preview's RGBA picture and leaves it as
// the newest; the main thread takes the newest once a frame into a texture
// (older ones are simply replaced: a preview shows now, not a backlog). A
// camera that fails mid-stream (unplugged) ends the worker; the main thread
// hears why once, through TakeFailure.
#include "platform/media/CameraDevice.h"
#include "platform/ui/Texture2D.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Okavel {

class WebCamCapture {
public:
    struct Settings {
        // Asked of the camera; it answers with the nearest it has.
        int cameraWidth = 640, cameraHeight = 480, frameRate = 30;
        // The preview's picture.
        int width = 300, height = 400;
        bool mirror = true;
    };

    WebCamCapture(std::unique_ptr<CameraDevice> device, Settings settings);
    ~WebCamCapture();
    WebCamCapture(const WebCamCapture&) = delete;
    WebCamCapture& operator=(const WebCamCapture&) = delete;

    // False with the camera's reason in error().
    bool Start();
    void Stop();
    bool running() const { return _worker.joinable(); }
    const std::string& error() const { return _error; }
    const CameraDevice& device() const { return *_device; }

    // Main thread: true when a newer picture went into the texture.
    bool UpdateTexture(Texture2D& texture);
    // The reason the camera stopped by itself, once; empty otherwise.
    std::string TakeFailure();

    long long framesConverted() const { return _converted.load(); }
    long long framesSkipped() const { return _skipped.load(); }

    // Blocks until a picture newer than the last one taken is ready, or the
    // time is up: for tests and off-screen runs, never the frame loop.
    bool WaitForFrame(std::chrono::milliseconds timeout);

private:
    void Run();

    std::unique_ptr<CameraDevice> _device;
    Settings _settings;
    std::string _error; // main thread
    std::thread _worker;
    std::atomic<long long> _converted{0}, _skipped{0};

    std::mutex _mutex;
    std::condition_variable _arrived;
    std::vector<std::uint8_t> _newest; // guarded: the worker's latest picture
    bool _fresh = false;               // guarded
    bool _ended = false;               // guarded
    std::string _failure;              // guarded
};

} // namespace Okavel
