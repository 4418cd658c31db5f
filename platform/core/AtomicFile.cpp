#include "platform/core/AtomicFile.h"

#include "platform/core/Errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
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

} // namespace

std::filesystem::path AtomicFile::TemporaryFor(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    return temporary;
}

void AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path temporary = TemporaryFor(target);
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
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
