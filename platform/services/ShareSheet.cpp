#include "platform/services/ShareSheet.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/services/Device.h"

#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace Okavel {

namespace {

std::vector<std::string>& List() {
    static std::vector<std::string> requests;
    return requests;
}

[[maybe_unused]] const bool shareReset =
    ProcessState::AddReset(ProcessState::Stage::Services, "share requests", [] { ShareSheet::ClearRequests(); });

std::filesystem::path FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        auto candidate = std::filesystem::path(folder) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

} // namespace

bool ShareSheet::Share(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("Share: no file at " + file.string());
        return false;
    }
    List().push_back(file.string());
    auto opener = FindOnPath("xdg-open");
    if (opener.empty()) {
        Log::Warning("Share: no desktop handler (xdg-open) for " + file.string());
        return false;
    }
    if (Device::Current().StartProcess(opener, {file.string()})) return true;
    // The handler refused the file: its folder still lets the learner pick it up.
    return Device::Current().StartProcess(opener, {file.parent_path().string()});
}

std::vector<std::string> ShareSheet::Requests() {
    return List();
}

void ShareSheet::ClearRequests() {
    List().clear();
}

} // namespace Okavel
