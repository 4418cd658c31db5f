#include "speech/utils/DiskFlush.h"

#include "platform/core/Errors.h"
#include "speech/utils/ThreadGroup.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace Sprekto::Utils {

namespace {

namespace fs = std::filesystem;

// A flush mostly waits; with this many waiting together a model's files share a
// handful of journal commits.
constexpr std::size_t FlushingThreads = 32;

void Flush(const fs::path& path) {
    // Folders too: their flush is what keeps the names of the files in them.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw Okavel::IOException("Cannot open '" + path.string() + "' to flush it: " + std::strerror(errno));
    const int flushed = ::fsync(descriptor);
    const int error = errno;
    ::close(descriptor);
    if (flushed != 0)
        throw Okavel::IOException("Cannot flush '" + path.string() + "': " + std::strerror(error));
}

} // namespace

void DiskFlush::Start(int descriptor) {
#ifdef SYNC_FILE_RANGE_WRITE
    ::sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)descriptor;
#endif
}

void DiskFlush::All(const std::vector<fs::path>& paths) {
    std::atomic<std::size_t> next{0};
    ThreadGroup::Run(unsigned(std::min(paths.size(), FlushingThreads)), [&](const std::atomic<bool>& stop) {
        for (std::size_t i = next++; i < paths.size() && !stop.load(); i = next++)
            Flush(paths[i]);
    });
}

} // namespace Sprekto::Utils
