#pragma once
// Replaces a file so that a crash or power loss at any moment leaves either the
// old file or the new one, complete: the bytes go to a temporary file in the
// same folder, are flushed to the disk, and the temporary is renamed over the
// target; the folder is flushed last so the rename itself survives. Every write
// has a temporary of its own ("<target>.<process>-<number>.tmp"), so writers in
// two threads or two processes never write into each other's; the last rename
// wins whole.
#include <filesystem>
#include <string>
#include <string_view>

namespace Okavel {

class AtomicFile {
public:
    // Throws IOException with the system's reason on failure; the
    // target is then untouched.
    static void Write(const std::filesystem::path& target, std::string_view bytes);
    // Reads the whole file; throws IOException when it cannot.
    static std::string Read(const std::filesystem::path& file);
    // A fresh temporary name beside the target, unique to this process and call.
    static std::filesystem::path TemporaryFor(const std::filesystem::path& target);
    // Removes the temporaries of the target that a writer which no longer runs
    // left behind (a crash mid-write); those of live writers are left alone.
    static void RemoveStaleTemporaries(const std::filesystem::path& target);
};

} // namespace Okavel
