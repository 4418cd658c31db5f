#include "speech/core/ModelLibraryLock.h"

#include "platform/core/Errors.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Sprekto::Core {

// flock, unlike fcntl locks, belongs to the open file, so two repositories of one
// process exclude each other as two processes do.
ModelLibraryLock::ModelLibraryLock(const std::string& libraryPath) {
    const std::string path = (std::filesystem::path(libraryPath) / LockFileName).string();
    _descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_descriptor < 0)
        throw Okavel::IOException("Cannot create the model library lock '" + path +
                                  "': " + std::strerror(errno));
    int locked;
    do
        locked = ::flock(_descriptor, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(_descriptor);
        throw Okavel::IOException("Cannot lock the model library '" + path + "': " + std::strerror(error));
    }
}

ModelLibraryLock::~ModelLibraryLock() {
    ::close(_descriptor); // releases the lock
}

} // namespace Sprekto::Core
