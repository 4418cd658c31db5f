/*
 * Parse walks the arguments once from left to right over a struct of defaults, so a repeated
 * option keeps its last value. It stops at the first mistake, leaving the reason in error.
 */
#include "HeadlessOptions.h"

#include <charconv>

namespace {
// The whole text must be consumed: 12 passes, but 12x stops at the x and fails, as does an empty
// string.
template <class T> bool Number(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
} // namespace

std::optional<HeadlessOptions> HeadlessOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    HeadlessOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            // A following option counts as a missing value, so "--scene --frames 5" reports
            // --scene. A single dash gets through: -5 is taken as a value and then refused by the
            // range check of --frames.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--refuse-microphone") {
            o.refuseMicrophone = true;
            continue;
        }
        if (a == "--until-quit" || a == "--realtime") {
            (a == "--realtime" ? o.realtime : o.untilQuit) = true;
            continue;
        }
        const std::string* v = nullptr;
        // Names are checked before a value is taken, so a misspelt option is reported as unknown.
        if (a == "--content" || a == "--scene" || a == "--frames" || a == "--step" || a == "--data" ||
            a == "--wav" || a == "--tap") {
            v = value();
            if (!v) return std::nullopt;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
        if (a == "--content") o.content = *v;
        else if (a == "--scene") o.scene = *v;
        else if (a == "--data") o.data = *v;
        else if (a == "--wav") o.wav = *v;
        else if (a == "--tap") o.tap = *v;
        else if (a == "--frames" && (!Number(*v, o.frames) || o.frames < 0)) error = "--frames needs a whole number";
        else if (a == "--step" && (!Number(*v, o.step) || o.step <= 0)) error = "--step needs a positive number";
        // This tests the caller's string, so error must be empty when Parse is called.
        if (!error.empty()) return std::nullopt;
    }
    // Checked after the loop because --scene may stand anywhere on the line.
    if (o.scene.empty()) {
        error = "--scene is required";
        return std::nullopt;
    }
    return o;
}
