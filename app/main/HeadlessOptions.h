#pragma once
// Command line of the headless runner:
//   okavel-headless --content DIR --scene NAME [--frames N] [--step SECONDS]
//                   [--realtime] [--until-quit]
// --realtime paces frames to the wall clock, for scenes that talk to servers.
#include <optional>
#include <string>
#include <vector>

struct HeadlessOptions {
    std::string content = "content";
    std::string scene;
    int frames = 600;
    double step = 1.0 / 60;
    bool untilQuit = false;
    bool realtime = false;

    // Nothing when the line is wrong; the reason goes to error.
    static std::optional<HeadlessOptions> Parse(const std::vector<std::string>& args, std::string& error);
};
