#pragma once
// Starts programs directly with an argument vector; no text ever reaches a shell,
// so an argument can hold spaces, quotes or ";" and still arrive as one argument.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace Okavel {

class ProcessLauncher {
  public:
    // A program name without "/" is looked up in PATH. Returns the child's id, or
    // nothing (logged) when it cannot be started. Children that have ended are
    // reaped at the next start so none lingers.
    static std::optional<pid_t> Start(const std::filesystem::path& program,
                                      const std::vector<std::string>& arguments);
    // The system's opener for URLs and files.
    static std::optional<pid_t> OpenWithSystem(const std::string& target);
};

} // namespace Okavel
