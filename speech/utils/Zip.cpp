#include "speech/utils/Zip.h"

#include "platform/core/Errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace Sprekto::Utils {

namespace {

namespace fs = std::filesystem;

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

Archive OpenArchive(const std::string& path) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive) return Archive(archive);
    zip_error_t details;
    zip_error_init_with_code(&details, error);
    std::string message = "Cannot open zip file '" + path + "': " + zip_error_strerror(&details);
    zip_error_fini(&details);
    if (error == ZIP_ER_NOENT) throw Okavel::FileNotFoundException(message);
    throw Okavel::IOException(message);
}

void ReplaceAll(std::string& text, const std::string& what) {
    if (what.empty()) return;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

bool IsLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Names are checked as written in the archive; backslashes count as separators too
// since archives made on Windows use them.
bool StaysInside(const std::string& relative) {
    if (relative.empty() || relative.front() == '/' || relative.front() == '\\') return false;
    if (relative.size() >= 2 && relative[1] == ':' && std::isalpha(static_cast<unsigned char>(relative[0])))
        return false;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("/\\", start);
        if (end == std::string::npos) end = relative.size();
        if (relative.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

struct Planned {
    zip_uint64_t index;
    fs::path destination;
};

// A folder of the target that is a link could carry writes elsewhere.
void RequireNoLinkBetween(const fs::path& root, const fs::path& folder) {
    fs::path walked = root;
    for (const auto& part : folder.lexically_relative(root)) {
        walked /= part;
        if (fs::is_symlink(walked))
            throw Okavel::IOException("Zip extraction refused: '" + walked.string() + "' is a link");
    }
}

std::vector<Planned> Plan(zip_t* archive, const std::string& prefix, const fs::path& root) {
    const bool wholeArchive = prefix == "/" || prefix.empty();
    std::map<fs::path, zip_uint64_t> latest; // later entries win, as in sequential order
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* rawName = zip_get_name(archive, zip_uint64_t(i), 0);
        if (!rawName) continue;
        const std::string name = rawName;
        if (name.empty() || name.back() == '/') continue;
        if (!wholeArchive && name.rfind(prefix, 0) != 0) continue;
        std::string relative = name;
        if (!wholeArchive) ReplaceAll(relative, prefix);
        if (!StaysInside(relative))
            throw Okavel::IOException("Zip entry '" + name + "' would be extracted outside '" +
                                      root.string() + "'");
        if (IsLink(archive, zip_uint64_t(i)))
            throw Okavel::IOException("Zip entry '" + name + "' is a link and is not extracted");
        fs::path destination = (root / relative).lexically_normal();
        auto [rootEnd, destinationAt] = std::mismatch(root.begin(), root.end(), destination.begin());
        if (rootEnd != root.end() || destination == root)
            throw Okavel::IOException("Zip entry '" + name + "' would be extracted outside '" +
                                      root.string() + "'");
        latest[destination] = zip_uint64_t(i);
    }
    std::vector<Planned> plan;
    plan.reserve(latest.size());
    for (auto& [destination, index] : latest)
        plan.push_back({index, destination});
    std::sort(plan.begin(), plan.end(), [](const Planned& a, const Planned& b) { return a.index < b.index; });
    return plan;
}

void ExtractOne(zip_t* archive, const Planned& entry, std::vector<char>& chunk) {
    std::error_code ignored;
    fs::remove(entry.destination, ignored);
    zip_file_t* source = zip_fopen_index(archive, entry.index, 0);
    if (!source)
        throw Okavel::IOException("Cannot read zip entry '" +
                                  std::string(zip_get_name(archive, entry.index, 0)) +
                                  "': " + zip_strerror(archive));
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closeSource(source, zip_fclose);
    int target =
        ::open(entry.destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (target < 0) throw Okavel::IOException("Cannot create '" + entry.destination.string() + "'");
    std::unique_ptr<int, void (*)(int*)> closeTarget(&target, [](int* fd) { ::close(*fd); });
    for (;;) {
        zip_int64_t got = zip_fread(source, chunk.data(), chunk.size());
        if (got < 0)
            throw Okavel::IOException("Cannot read zip entry '" +
                                      std::string(zip_get_name(archive, entry.index, 0)) +
                                      "': " + zip_file_strerror(source));
        if (got == 0) break;
        for (zip_int64_t written = 0; written < got;) {
            ssize_t put = ::write(target, chunk.data() + written, std::size_t(got - written));
            if (put < 0) throw Okavel::IOException("Cannot write '" + entry.destination.string() + "'");
            written += put;
        }
    }
}

} // namespace

std::string Zip::FixEntryName(const std::string& name) {
    if (name.empty()) return {};
    std::string fixed = name;
    std::replace(fixed.begin(), fixed.end(), '\\', '/');
    if (fixed.back() != '/') fixed += '/';
    if (fixed.front() == '/') fixed.erase(0, 1);
    return fixed;
}

void Zip::ExtractZipFolder(const std::string& zip, const std::string& what, const std::string& to) {
    const std::string prefix = FixEntryName(what);
    if (prefix.empty())
        throw Okavel::ArgumentException("what: '" + what + "' does not name a folder of the archive");
    ExtractEntries(zip, prefix, to);
}

void Zip::ExtractEntries(const std::string& zip, const std::string& prefix, const std::string& to) {
    const fs::path root = fs::absolute(to).lexically_normal();
    std::vector<Planned> plan;
    {
        Archive archive = OpenArchive(zip);
        plan = Plan(archive.get(), prefix, root);
    }
    fs::create_directories(root);
    std::set<fs::path> folders;
    for (const auto& entry : plan)
        folders.insert(entry.destination.parent_path());
    for (const auto& folder : folders) {
        RequireNoLinkBetween(root, folder);
        fs::create_directories(folder);
    }
    if (plan.empty()) return;

    // libzip handles are not shared between threads: each worker opens its own.
    const unsigned workers = std::max(
        1U, std::min<unsigned>({std::thread::hardware_concurrency(), 4U, unsigned(plan.size() / 8 + 1)}));
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex failureLock;
    std::exception_ptr failure;
    auto work = [&] {
        try {
            Archive archive = OpenArchive(zip);
            std::vector<char> chunk(1 << 16);
            for (std::size_t i = next++; i < plan.size() && !failed.load(); i = next++)
                ExtractOne(archive.get(), plan[i], chunk);
        } catch (...) {
            std::lock_guard lock(failureLock);
            if (!failure) failure = std::current_exception();
            failed = true;
        }
    };
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    for (auto& thread : threads)
        thread.join();
    if (failure) std::rethrow_exception(failure);
}

std::int64_t Zip::GetEntryLastWriteTime(const std::string& zip, const std::string& entryName) {
    Archive archive = OpenArchive(zip);
    const std::string name = FixEntryName(entryName);
    const zip_int64_t index = zip_name_locate(archive.get(), name.c_str(), 0);
    if (index < 0) return -1;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_MTIME))
        return -1;
    return std::int64_t(stat.mtime) * 1000;
}

} // namespace Sprekto::Utils
