#pragma once
// The machine's cameras for a live preview. On Linux these are the
// Video4Linux capture devices (/dev/video*); a phone lists its front and back
// cameras. An empty list means no camera.
#include <string>
#include <vector>

namespace Okavel {

class WebCam {
public:
    static std::vector<std::string> Devices();
    // Tests pretend a camera is (or is not) there; an empty folder restores /dev.
    static void SetDeviceFolder(std::string folder);
};

} // namespace Okavel
