#pragma once
// A scratch folder for one fuzzing process. libFuzzer ends without running exit
// handlers, so each run first removes the folders of runs that are gone.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace SpeechFuzz {

inline const std::filesystem::path& Scratch(const std::string& prefix) {
    namespace fs = std::filesystem;
    static const fs::path folder = [&] {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                fs::remove_all(entry.path(), ignored);
        }
        fs::path made = fs::temp_directory_path() / (prefix + std::to_string(::getpid()));
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

} // namespace SpeechFuzz
