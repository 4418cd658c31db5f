#pragma once
// The machine's cameras for a live preview. On Linux these are the
// Video4Linux capture devices (/dev/video*: metadata and output nodes are not
// cameras); a phone lists its front and back cameras. An empty list means no
// camera. Tests put a backend of their own in place (a camera this machine
// does not have) or point the Video4Linux lookup at another folder.
#include "platform/media/CameraDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace Okavel {

class WebCam {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual std::vector<std::string> Devices() = 0;
        virtual std::unique_ptr<CameraDevice> Open(const std::string& name) = 0;
    };

    static std::vector<std::string> Devices();
    // A device for the name Devices() gave; it streams once Started.
    static std::unique_ptr<CameraDevice> Open(const std::string& name);

    // Null puts the Video4Linux backend back.
    static void SetBackend(std::shared_ptr<Backend> backend);
    // Where the Video4Linux backend looks; empty restores /dev.
    static void SetDeviceFolder(std::string folder);
};

} // namespace Okavel
