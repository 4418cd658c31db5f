#pragma once
// Getting unpacked files onto the disk. Flushes that wait at the same time share
// the file system's journal commits and the disk's cache flushes, so a model of
// hundreds of files is on the disk after a few of each instead of one per file.
#include <filesystem>
#include <vector>

namespace Sprekto::Utils {

class DiskFlush {
public:
    // Starts writing the open file to the disk without waiting for it, so that the
    // flush that must follow finds most of the work done.
    static void Start(int descriptor);
    // Flushes every file and folder named, several at a time; raises IOException
    // naming the first that cannot be flushed.
    static void All(const std::vector<std::filesystem::path>& paths);
};

} // namespace Sprekto::Utils
