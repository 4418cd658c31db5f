#pragma once
// Command line of the headless runner:
//   okavel-headless [--content DIR] --scene NAME [--frames N] [--step SECONDS]
//                   [--realtime] [--until-quit] [--data DIR] [--wav FILE] [--tap PATH] [--refuse-microphone]
// --realtime paces frames to the wall clock, for scenes that talk to servers.
// --data keeps the persistent data (store, progress, models) in DIR instead of
// the user's data folder. --wav makes the microphone hear a WAV file (then
// silence), so the speech screen can be tried without a microphone;
// --tap PATH taps that object once the scene has set itself up (its routines
// have ended), and the WAV file starts at that tap; --refuse-microphone answers
// no to the microphone permission.
#include <optional>
#include <string>
#include <vector>

struct HeadlessOptions {
    std::string content; // empty: the app's own content
    std::string scene;
    std::string data;
    std::string wav;
    std::string tap;
    bool refuseMicrophone = false;
    int frames = 600;
    double step = 1.0 / 60;
    bool untilQuit = false;
    bool realtime = false;

    // Nothing when the line is wrong; the reason goes to error.
    static std::optional<HeadlessOptions> Parse(const std::vector<std::string>& args, std::string& error);
};
