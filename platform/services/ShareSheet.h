#pragma once
// The platform's share dialog. On the desktop the file goes to the desktop's
// default handler (xdg-open, through the device's process start, never a
// shell); without one the file's folder is opened instead. Every request is
// kept, so a headless run (and a test) can see what was offered.
#include <filesystem>
#include <string>
#include <vector>

namespace Okavel {

class ShareSheet {
public:
    // False (logged) for a missing file or when nothing could take it.
    static bool Share(const std::filesystem::path& file);
    static std::vector<std::string> Requests();
    static void ClearRequests();
};

} // namespace Okavel
