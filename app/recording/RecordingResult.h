#pragma once
// What every screen recorder does once its recorder is finishing: wait for
// the written file without blocking the frame, put it in place of the one
// result file, optionally offer it for sharing, and publish its path in
// "Path" (of the recorder's state machine) and the global "SharePath". The
// recording is written beside the result file and renamed over it, so there
// is never a half-written result, never two, and a recording cut short (the
// app killed) leaves the previous one intact. Any failure is logged and leaves
// both variables as they were.
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/StateMachine.h"
#include "platform/core/Task.h"
#include "platform/media/MediaRecorder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class RecordingResult {
public:
    // Superseded: a newer recording was put in place first; this one is let go.
    enum class Outcome { Saved, Failed, Superseded };
    struct Options {
        std::string script;    // names the script in the log
        bool logSaved = false; // "Saved recording to: <path>"
        bool share = false;
        // Where the recording goes; empty: the one video result file.
        std::filesystem::path result = {};
        // Asked once the file is written: whether a newer recording is already in place.
        std::function<bool()> superseded = {};
        // Told once how it ended.
        std::function<void(Outcome)> done = {};
    };

    // "<persistent data folder>/Okavelvideo.mp4".
    static std::filesystem::path ResultFile();
    // Where a new recording is written: beside its result file, on the same disk.
    static std::filesystem::path NewRecordingFile(const std::filesystem::path& result = ResultFile());
    // Removes what earlier recordings left beside the result: a crashed run's
    // temporaries, and recordings that a read-only folder kept from being removed.
    static void RemoveLeftovers(const std::filesystem::path& result = ResultFile());

    // Keeps the recorder until its file is done, so that letting it go never waits.
    static Okavel::Routine Finish(std::shared_ptr<Okavel::MediaRecorder> recorder,
                                  Okavel::Ref<Okavel::StateMachine> fsm, Options options);
};
