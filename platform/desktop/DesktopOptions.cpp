#include "platform/desktop/DesktopOptions.h"

#include <charconv>

namespace Okavel {

namespace {
bool Whole(const std::string& text, int& out, int least) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out >= least;
}
} // namespace

const char* DesktopOptions::Usage() {
    return "usage: okavel [--content DIR] [--scene NAME] [--frames N] [--screenshot FILE.png] [--width W] "
           "[--height H]";
}

std::optional<DesktopOptions> DesktopOptions::Parse(const std::vector<std::string>& args,
                                                    std::string& error) {
    DesktopOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--content" && a != "--scene" && a != "--frames" && a != "--screenshot" && a != "--width" &&
            a != "--height") {
            error = "unknown option " + a;
            return std::nullopt;
        }
        // "--scene --frames 5" lacks the scene's name; it does not name a scene "--frames".
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
            error = a + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--content")
            o.content = v;
        else if (a == "--scene")
            o.scene = v;
        else if (a == "--screenshot")
            o.screenshot = v;
        else if (a == "--frames")
            ok = Whole(v, o.frames, 0);
        else if (a == "--width")
            ok = Whole(v, o.width, 1) && o.width <= 8192;
        else
            ok = Whole(v, o.height, 1) && o.height <= 8192;
        if (!ok) {
            error = a + " needs a whole number in range";
            return std::nullopt;
        }
    }
    if (o.scene.empty()) {
        error = "--scene is required";
        return std::nullopt;
    }
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 1;
    return o;
}

} // namespace Okavel
