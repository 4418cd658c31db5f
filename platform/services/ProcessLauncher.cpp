#include "platform/services/ProcessLauncher.h"

#include "platform/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <mutex>

extern char** environ;

namespace Okavel {

namespace {

std::mutex childrenMutex;
std::vector<pid_t> children;

void ReapEnded() {
    std::erase_if(children, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

} // namespace

std::optional<pid_t> ProcessLauncher::Start(const std::filesystem::path& program,
                                            const std::vector<std::string>& arguments) {
    std::vector<std::string> texts{program.string()};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    for (auto& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    const int error = ::posix_spawnp(&child, texts[0].c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Warning(fmt::format("{} cannot be started: {}", program.string(), std::strerror(error)));
        return std::nullopt;
    }
    std::lock_guard lock(childrenMutex);
    ReapEnded();
    children.push_back(child);
    return child;
}

std::optional<pid_t> ProcessLauncher::OpenWithSystem(const std::string& target) {
    // The opener would read a leading "-" as one of its options.
    if (target.empty() || target.front() == '-') {
        Log::Warning(fmt::format("Not opening \"{}\": not a URL or file", target));
        return std::nullopt;
    }
    return Start("xdg-open", {target});
}

} // namespace Okavel
