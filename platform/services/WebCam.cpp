#include "platform/services/WebCam.h"

#include <algorithm>
#include <filesystem>

namespace Okavel {

namespace {

std::string& Folder() {
    static std::string folder = "/dev";
    return folder;
}

} // namespace

std::vector<std::string> WebCam::Devices() {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(Folder(), ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        auto name = it->path().filename().string();
        if (name.rfind("video", 0) == 0) found.push_back(it->path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

void WebCam::SetDeviceFolder(std::string folder) {
    Folder() = folder.empty() ? "/dev" : std::move(folder);
}

} // namespace Okavel
