#include "speech/core/InstalledFiles.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace Sprekto::Core {

namespace {

namespace fs = std::filesystem;

void Flush(const fs::path& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0)
        throw Okavel::IOException("Cannot open '" + path.string() + "' to flush it: " + std::strerror(errno));
    const int flushed = ::fsync(descriptor);
    const int error = errno;
    ::close(descriptor);
    if (flushed != 0)
        throw Okavel::IOException("Cannot flush '" + path.string() + "': " + std::strerror(error));
}

// Flushes that wait at the same time share the disk's journal commits: one at a
// time, a model of many small files would take many times longer.
void FlushAll(const std::vector<fs::path>& files) {
    const std::size_t workers = std::min<std::size_t>(files.size(), 16);
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) {
            try {
                Flush(files[i], O_RDONLY);
            } catch (...) {
                std::lock_guard lock(failureLock);
                if (!failure) failure = std::current_exception();
                return;
            }
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    for (auto& thread : threads)
        thread.join();
    if (failure) std::rethrow_exception(failure);
}

bool NotEmpty(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    return !error && size > 0;
}

} // namespace

void InstalledFiles::Seal(const std::string& folder) {
    const fs::path root(folder);
    nlohmann::ordered_json sizes = nlohmann::ordered_json::object();
    std::vector<fs::path> folders{root};
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_symlink()) continue;
        if (entry.is_directory()) {
            folders.push_back(entry.path());
            continue;
        }
        if (!entry.is_regular_file() || entry.path() == root / RecordFileName) continue;
        files.push_back(entry.path());
        sizes[entry.path().lexically_relative(root).generic_string()] = entry.file_size();
    }
    FlushAll(files);
    // Folders after their files, so that every name they hold is on the disk too.
    for (auto at = folders.rbegin(); at != folders.rend(); ++at)
        Flush(*at, O_RDONLY | O_DIRECTORY);
    Okavel::AtomicFile::Write(root / RecordFileName, nlohmann::ordered_json{{"files", sizes}}.dump());
}

bool InstalledFiles::IsIntact(const std::string& folder) {
    const fs::path root(folder);
    const fs::path record = root / RecordFileName;
    if (!fs::exists(record)) return NotEmpty(root / "final.mdl") || NotEmpty(root / "am" / "final.mdl");
    try {
        const auto json = nlohmann::json::parse(Okavel::AtomicFile::Read(record));
        const auto& files = json.at("files");
        if (!files.is_object()) return false;
        for (const auto& [name, size] : files.items()) {
            std::error_code error;
            const auto actual = fs::file_size(root / name, error);
            if (error || !size.is_number_unsigned() || actual != size.get<std::uintmax_t>()) return false;
        }
        return true;
    } catch (const std::exception&) {
        return false; // a record that cannot be read vouches for nothing
    }
}

} // namespace Sprekto::Core
