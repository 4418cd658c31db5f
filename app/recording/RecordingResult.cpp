#include "app/recording/RecordingResult.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/services/Device.h"
#include "platform/services/ShareSheet.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <vector>

namespace fs = std::filesystem;

namespace {

// The muxer does not flush to the disk; a rename over the old result must not
// outlive the bytes it names after a power cut.
bool FlushToDisk(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Written recordings that could neither become the result nor be removed (the
// folder turned read-only while they were written). Main thread only.
std::vector<fs::path>& Kept() {
    static std::vector<fs::path> kept;
    return kept;
}

// A written file that will not become the result. In a folder that turned
// read-only it cannot go either; it is removed once the folder can be written.
void RemoveWritten(const std::string& script, const fs::path& file) {
    std::error_code ec;
    if (fs::remove(file, ec) || !ec) return;
    Okavel::Log::Warning(fmt::format("{}: cannot remove {} yet: {}", script, file.string(), ec.message()));
    Kept().push_back(file);
}

} // namespace

fs::path RecordingResult::ResultFile() {
    return fs::path(Okavel::Device::Current().PersistentDataPath().string() + "/Okavelvideo.mp4");
}

fs::path RecordingResult::NewRecordingFile(const fs::path& result) {
    std::error_code ec;
    fs::create_directories(result.parent_path(), ec);
    RemoveLeftovers(result);
    return Okavel::AtomicFile::TemporaryFor(result);
}

void RecordingResult::RemoveLeftovers(const fs::path& result) {
    Okavel::AtomicFile::RemoveStaleTemporaries(result);
    std::erase_if(Kept(), [](const fs::path& file) {
        std::error_code ec;
        return fs::remove(file, ec) || !ec;
    });
}

Okavel::Routine RecordingResult::Finish(std::shared_ptr<Okavel::MediaRecorder> recorder,
                                        Okavel::Ref<Okavel::StateMachine> fsm, Options options) {
    auto written = recorder->FinishWriting();
    std::string path;
    try {
        path = co_await Okavel::Await(written);
    } catch (const std::exception& e) {
        Okavel::Log::Error(
            fmt::format("{}: the recording could not be written: {}", options.script, e.what()));
        if (options.done) options.done(Outcome::Failed);
        co_return;
    }
    std::error_code ec;
    if (options.superseded && options.superseded()) {
        // Recordings may finish out of order; the one the child made last is the result.
        Okavel::Log::Info(options.script +
                          ": a newer recording is already in place; this older one is let go");
        RemoveWritten(options.script, path);
        if (options.done) options.done(Outcome::Superseded);
        co_return;
    }
    if (options.logSaved) Okavel::Log::Info("Saved recording to: " + path);
    const fs::path result = options.result.empty() ? ResultFile() : options.result;
    Okavel::Log::Info(fs::exists(result, ec) ? "true" : "false");
    // One rename replaces the old result: there is no moment without a whole file.
    if (!FlushToDisk(path)) {
        Okavel::Log::Error(fmt::format("{}: cannot flush {}", options.script, path));
        RemoveWritten(options.script, path);
        if (options.done) options.done(Outcome::Failed);
        co_return;
    }
    fs::rename(path, result, ec);
    if (ec) {
        Okavel::Log::Error(
            fmt::format("{}: cannot move {} to {}: {}", options.script, path, result.string(), ec.message()));
        RemoveWritten(options.script, path);
        if (options.done) options.done(Outcome::Failed);
        co_return;
    }
    if (options.share) Okavel::ShareSheet::Share(result);
    if (fsm)
        fsm->Variables().SetString("Path", result.string());
    else
        Okavel::Log::Warning(options.script + ": no state machine for \"Path\"");
    Okavel::StateMachine::Globals().SetString("SharePath", result.string());
    if (options.done) options.done(Outcome::Saved);
}
