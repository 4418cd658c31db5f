#pragma once
// Command line of the headless runner:
//   okavel-headless --content DIR --scene NAME [--frames N] [--step SECONDS]
//                   [--realtime] [--until-quit] [--data DIR]
// --realtime paces frames to the wall clock, for scenes that talk to servers.
// --data keeps the persistent data (store, progress, models) in DIR instead of
// the user's data folder.
#include <optional>
#include <string>
#include <vector>

struct HeadlessOptions {
    std::string content = "content";
    std::string scene;
    std::string data;
    int frames = 600;
    double step = 1.0 / 60;
    bool untilQuit = false;
    bool realtime = false;

    // Nothing when the line is wrong; the reason goes to error.
    static std::optional<HeadlessOptions> Parse(const std::vector<std::string>& args, std::string& error);
};
