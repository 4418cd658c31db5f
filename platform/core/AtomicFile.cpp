#include "platform/core/AtomicFile.h"

#include "platform/core/Errors.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <mutex>
#include <set>
#include <unistd.h>
#include <utility>

namespace Okavel {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path) {
    throw IOException(fmt::format("{} '{}': {}", what, path.string(), std::strerror(errno)));
}

class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }
    int release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot write", path);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

// Once per target and process is enough: leftovers come from earlier runs.
void RemoveStaleTemporariesOnce(const std::filesystem::path& target) {
    static std::mutex mutex;
    static std::set<std::string> done;
    {
        std::lock_guard lock(mutex);
        if (!done.insert(target.lexically_normal().string()).second) return;
    }
    AtomicFile::RemoveStaleTemporaries(target);
}

} // namespace

std::filesystem::path AtomicFile::TemporaryFor(const std::filesystem::path& target) {
    static std::atomic<unsigned long long> next{0};
    std::filesystem::path temporary = target;
    temporary += fmt::format(".{}-{}.tmp", ::getpid(), next.fetch_add(1));
    return temporary;
}

void AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + ".";
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() + 4 || name.rfind(prefix, 0) != 0 || !name.ends_with(".tmp"))
            continue;
        std::string_view middle(name);
        middle = middle.substr(prefix.size(), middle.size() - prefix.size() - 4);
        // Only names of this writer's form: another file may end in ".tmp" too.
        auto dash = middle.find('-');
        if (dash == std::string_view::npos) continue;
        int pid = 0;
        auto [last, failure] = std::from_chars(middle.data(), middle.data() + dash, pid);
        if (failure != std::errc() || last != middle.data() + dash || pid <= 0) continue;
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
    // The single temporary name of earlier versions, left by a crash.
    std::filesystem::path legacy = target;
    legacy += ".tmp";
    std::error_code ignored;
    if (std::filesystem::is_regular_file(legacy, ignored)) std::filesystem::remove(legacy, ignored);
}

void AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path temporary = TemporaryFor(target);
    // O_EXCL: a name that exists belongs to someone else and is never written into.
    // 0600: what is saved this way is the learner's (progress, recordings, photo).
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (file.get() < 0) Fail("Cannot create", temporary);
    try {
        WriteAll(file.get(), bytes, temporary);
        if (::fsync(file.get()) != 0) Fail("Cannot flush", temporary);
        if (::close(file.release()) != 0) Fail("Cannot close", temporary);
        if (::rename(temporary.c_str(), target.c_str()) != 0) Fail("Cannot replace", target);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) ::fsync(directory.get());
    RemoveStaleTemporariesOnce(target);
}

std::string AtomicFile::Read(const std::filesystem::path& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) Fail("Cannot open", path);
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot read", path);
        }
        if (count == 0) break;
        bytes.append(buffer, static_cast<size_t>(count));
    }
    return bytes;
}

} // namespace Okavel
