#include "speech/utils/Zip.h"

#include "platform/core/Errors.h"
#include "platform/core/ProcessTimeZone.h"
#include "speech/utils/ThreadGroup.h"
#include "speech/utils/WriteBackStarter.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace Sprekto::Utils {

namespace {

namespace fs = std::filesystem;

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

Archive OpenArchive(const std::string& path) {
    Okavel::PinProcessTimeZone();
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
    zip_stat_t stat; // what the archive declares about the entry
};

std::string EntryName(zip_t* archive, zip_uint64_t index) {
    const char* name = zip_get_name(archive, index, 0);
    return name ? name : "#" + std::to_string(index);
}

zip_stat_t Declared(zip_t* archive, zip_uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw Okavel::IOException("Cannot read zip entry '" + EntryName(archive, index) +
                                  "': " + zip_strerror(archive));
    return stat;
}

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
        // Only the leading folder goes: the same name may recur deeper down.
        const std::string relative = wholeArchive ? name : name.substr(prefix.size());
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
        plan.push_back({index, destination, Declared(archive, index)});
    // The largest first: the workers then end together instead of one of them
    // starting on the biggest file when the others are done.
    std::sort(plan.begin(), plan.end(), [](const Planned& a, const Planned& b) {
        return a.stat.size != b.stat.size ? a.stat.size > b.stat.size : a.index < b.index;
    });
    return plan;
}

// What the archive says it holds must fit, or a small archive could fill the disk.
void RequireRoomFor(const std::vector<Planned>& plan, const std::string& zip, const fs::path& root) {
    std::uintmax_t declared = 0;
    for (const auto& entry : plan)
        declared += entry.stat.size;
    std::error_code error;
    const auto space = fs::space(root, error);
    if (error) return; // the writes themselves will tell
    if (declared > space.available)
        throw Okavel::IOException("Zip file '" + zip + "' holds " + std::to_string(declared) +
                                  " bytes but only " + std::to_string(space.available) + " are free in '" +
                                  root.string() + "'");
}

// An unpacked file, open while it is written.
class Target {
public:
    // A file already there is replaced, never written through (it may be a link);
    // into a new folder the first try succeeds.
    explicit Target(const fs::path& destination) : _destination(destination) {
        _descriptor = Create();
        if (_descriptor < 0 && errno == EEXIST) {
            std::error_code ignored;
            fs::remove(destination, ignored);
            _descriptor = Create();
        }
        if (_descriptor < 0)
            throw Okavel::IOException("Cannot create '" + destination.string() +
                                      "': " + std::strerror(errno));
    }
    ~Target() {
        if (_descriptor >= 0) ::close(_descriptor);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    void Write(const char* bytes, std::size_t size) {
        for (std::size_t written = 0; written < size;) {
            const ssize_t put = ::write(_descriptor, bytes + written, size - written);
            if (put < 0) {
                if (errno == EINTR) continue;
                throw Okavel::IOException("Cannot write '" + _destination.string() +
                                          "': " + std::strerror(errno));
            }
            written += std::size_t(put);
        }
    }

    // Closes the file, or hands it to the starter of write-backs that closes it.
    void Written(WriteBackStarter* starter) {
        if (starter) starter->Add(std::exchange(_descriptor, -1));
    }

private:
    int Create() const {
        return ::open(_destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    }

    fs::path _destination;
    int _descriptor = -1;
};

[[noreturn]] void Lies(zip_t* archive, const Planned& entry, const char* how) {
    throw Okavel::IOException("Zip entry '" + EntryName(archive, entry.index) + "' " + how +
                              " than the archive declares (" + std::to_string(entry.stat.size) + " bytes)");
}

// Per worker: the inflater and the buffers, reused from entry to entry.
struct Scratch {
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater{
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor};
    std::vector<char> chunk = std::vector<char>(1 << 16);
    std::vector<char> packed;
    std::vector<char> unpacked;
};

// Entries up to this size are inflated whole in memory, several times faster than
// streaming; larger ones stream so that memory stays bounded.
constexpr zip_uint64_t WholeInflateLimit = 64ULL << 20;

bool InflatesWhole(const Planned& entry, const Scratch& scratch) {
    const zip_uint64_t need =
        ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;
    return scratch.inflater && (entry.stat.valid & need) == need &&
           entry.stat.comp_method == ZIP_CM_DEFLATE && entry.stat.encryption_method == ZIP_EM_NONE &&
           entry.stat.size <= WholeInflateLimit && entry.stat.comp_size <= WholeInflateLimit;
}

void InflateWhole(zip_t* archive, const Planned& entry, Scratch& scratch, WriteBackStarter* starter) {
    zip_file_t* source = zip_fopen_index(archive, entry.index, ZIP_FL_COMPRESSED);
    if (!source)
        throw Okavel::IOException("Cannot read zip entry '" + EntryName(archive, entry.index) +
                                  "': " + zip_strerror(archive));
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closeSource(source, zip_fclose);
    scratch.packed.resize(std::size_t(entry.stat.comp_size));
    std::size_t have = 0;
    while (have < scratch.packed.size()) {
        const zip_int64_t got = zip_fread(source, scratch.packed.data() + have, scratch.packed.size() - have);
        if (got < 0)
            throw Okavel::IOException("Cannot read zip entry '" + EntryName(archive, entry.index) +
                                      "': " + zip_file_strerror(source));
        if (got == 0) break;
        have += std::size_t(got);
    }
    // Room for one byte more than declared tells a lying entry from an exact one.
    scratch.unpacked.resize(std::size_t(entry.stat.size) + 1);
    std::size_t produced = 0;
    const auto result =
        libdeflate_deflate_decompress(scratch.inflater.get(), scratch.packed.data(), have,
                                      scratch.unpacked.data(), scratch.unpacked.size(), &produced);
    if (result == LIBDEFLATE_INSUFFICIENT_SPACE || produced > entry.stat.size)
        Lies(archive, entry, "is larger");
    if (result != LIBDEFLATE_SUCCESS)
        throw Okavel::IOException("Cannot read zip entry '" + EntryName(archive, entry.index) +
                                  "': the compressed data is damaged");
    if (produced < entry.stat.size) Lies(archive, entry, "is smaller");
    if (libdeflate_crc32(0, scratch.unpacked.data(), produced) != entry.stat.crc)
        throw Okavel::IOException("Cannot read zip entry '" + EntryName(archive, entry.index) +
                                  "': CRC error");
    Target target(entry.destination);
    target.Write(scratch.unpacked.data(), produced);
    target.Written(starter);
}

// Never more than the declared size is written: a lying entry fails on its
// first byte too many.
void StreamOne(zip_t* archive, const Planned& entry, Scratch& scratch, WriteBackStarter* starter) {
    zip_file_t* source = zip_fopen_index(archive, entry.index, 0);
    if (!source)
        throw Okavel::IOException("Cannot read zip entry '" + EntryName(archive, entry.index) +
                                  "': " + zip_strerror(archive));
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closeSource(source, zip_fclose);
    Target target(entry.destination);
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(source, scratch.chunk.data(), scratch.chunk.size());
        if (got < 0)
            throw Okavel::IOException("Cannot read zip entry '" + EntryName(archive, entry.index) +
                                      "': " + zip_file_strerror(source));
        if (got == 0) break;
        total += zip_uint64_t(got);
        if (total > entry.stat.size) Lies(archive, entry, "is larger");
        target.Write(scratch.chunk.data(), std::size_t(got));
    }
    if (total < entry.stat.size) Lies(archive, entry, "is smaller");
    target.Written(starter);
}

void ExtractOne(zip_t* archive, const Planned& entry, Scratch& scratch, WriteBackStarter* starter) {
    if (InflatesWhole(entry, scratch))
        InflateWhole(archive, entry, scratch, starter);
    else
        StreamOne(archive, entry, scratch, starter);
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

std::vector<ExtractedFile> Zip::ExtractEntries(const std::string& zip, const std::string& prefix,
                                               const std::string& to, WriteBack writeBack) {
    const fs::path root = fs::absolute(to).lexically_normal();
    std::vector<Planned> plan;
    {
        Archive archive = OpenArchive(zip);
        plan = Plan(archive.get(), prefix, root);
    }
    fs::create_directories(root);
    RequireRoomFor(plan, zip, root);
    std::set<fs::path> folders;
    for (const auto& entry : plan)
        folders.insert(entry.destination.parent_path());
    for (const auto& folder : folders) {
        RequireNoLinkBetween(root, folder);
        fs::create_directories(folder);
    }
    if (plan.empty()) return {};

    // libzip handles are not shared between threads: each worker opens its own.
    const unsigned workers = std::max(
        1U, std::min<unsigned>({std::thread::hardware_concurrency(), 4U, unsigned(plan.size() / 8 + 1)}));
    std::optional<WriteBackStarter> starter;
    if (writeBack == WriteBack::Now) starter.emplace();
    std::atomic<std::size_t> next{0};
    ThreadGroup::Run(workers, [&](const std::atomic<bool>& stop) {
        Archive archive = OpenArchive(zip);
        Scratch scratch;
        for (std::size_t i = next++; i < plan.size() && !stop.load(); i = next++)
            ExtractOne(archive.get(), plan[i], scratch, starter ? &*starter : nullptr);
    });
    starter.reset(); // every file started and closed
    std::vector<ExtractedFile> written;
    written.reserve(plan.size());
    for (const auto& entry : plan)
        written.push_back({entry.destination, entry.stat.size});
    return written;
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
