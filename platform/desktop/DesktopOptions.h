#pragma once
// The desktop program's command line:
//   --content DIR --scene NAME [--frames N] [--screenshot FILE.png] [--width W] [--height H]
// With --screenshot the scene runs N frames (default 1) on the virtual clock at
// 60 frames a second without any display and the last frame is written as PNG.
#include <optional>
#include <string>
#include <vector>

namespace Okavel {

struct DesktopOptions {
    std::string content = "content";
    std::string scene;
    int frames = -1; // window: until closed; screenshot: 1
    std::string screenshot;
    int width = 1280;
    int height = 720;
    // Set by a program made of several content folders (not on the command
    // line): where scenes not in `content` are found, and the assets they share.
    std::vector<std::string> areas;
    std::string sharedContent;

    static std::optional<DesktopOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

} // namespace Okavel
