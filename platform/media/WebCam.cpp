/*
 * Forwards listing and opening of cameras to one replaceable backend, by default one that scans a
 * device folder for Video4Linux nodes. The folder and the backend are process-wide, and a process
 * reset puts both back to their defaults.
 */
#include "platform/media/WebCam.h"

#include "platform/core/ProcessState.h"
#include "platform/media/V4L2CameraDevice.h"

#include <algorithm>
#include <filesystem>

namespace Okavel {

namespace {

std::string& Folder() {
    static std::string folder = "/dev";
    return folder;
}

class V4L2Backend : public WebCam::Backend {
public:
    std::vector<std::string> Devices() override {
        std::vector<std::string> found;
        std::error_code ec;
        // The error code form does not throw: a missing folder gives an empty list, and an error
        // midway ends the scan with the cameras found so far.
        for (auto it = std::filesystem::directory_iterator(Folder(), ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            auto name = it->path().filename().string();
            // rfind with position 0 tests for a prefix, so IsCamera is asked just about entries
            // named video-something.
            if (name.rfind("video", 0) == 0 && V4L2CameraDevice::IsCamera(it->path().string()))
                found.push_back(it->path().string());
        }
        // video0 before video10: the first camera is the one a desktop means.
        std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
            // The paths share one folder, so the shorter one has the smaller number: video2 comes
            // before video10, which plain text order would put first.
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        return found;
    }
    std::unique_ptr<CameraDevice> Open(const std::string& name) override {
        return std::make_unique<V4L2CameraDevice>(name);
    }
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
std::shared_ptr<WebCam::Backend>& Current() {
    static std::shared_ptr<WebCam::Backend> backend = std::make_shared<V4L2Backend>();
    return backend;
}

[[maybe_unused]] const bool webcamReset =
    ProcessState::AddReset(ProcessState::Stage::Services, "cameras", [] {
        WebCam::SetBackend(nullptr);
        WebCam::SetDeviceFolder("");
    });

} // namespace

std::vector<std::string> WebCam::Devices() {
    return Current()->Devices();
}

std::unique_ptr<CameraDevice> WebCam::Open(const std::string& name) {
    return Current()->Open(name);
}

void WebCam::SetBackend(std::shared_ptr<Backend> backend) {
    Current() = backend ? std::move(backend) : std::make_shared<V4L2Backend>();
}

void WebCam::SetDeviceFolder(std::string folder) {
    // The default backend reads the folder at each Devices call, so a change shows in the next
    // listing.
    Folder() = folder.empty() ? "/dev" : std::move(folder);
}

} // namespace Okavel
