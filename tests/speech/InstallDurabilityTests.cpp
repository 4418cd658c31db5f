// What an installation asks of the disk, in order. A power cut may strike between
// any two calls; the library must then never name a model whose files or folder
// entries the disk did not yet hold. The program is linked with the system calls
// that create, write, flush and rename files wrapped, so the order of those calls
// is what the tests read.
#include "SpeechTestSupport.h"
#include "ZipTestArchive.h"

#include "platform/core/AtomicFile.h"
#include "speech/core/InstalledFiles.h"
#include "speech/core/ModelRepository.h"
#include "speech/core/ZipModelSource.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdarg>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Call {
    enum Kind { Create, Write, Flush, Rename } kind;
    std::string path;        // the new name for a rename
    std::string from;        // the old name for a rename
    std::string renamedText; // what a renamed index held
};

std::mutex callLock;
bool recording = false;
std::vector<Call> calls;

std::string PathOf(int descriptor) {
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, std::size_t(length)) : std::string();
}

void Note(Call::Kind kind, std::string path, std::string from = {}, std::string renamedText = {}) {
    std::lock_guard lock(callLock);
    if (recording) calls.push_back({kind, std::move(path), std::move(from), std::move(renamedText)});
}

std::string IndexTextOf(const char* file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" {
int __real_open(const char* path, int flags, ...);
ssize_t __real_write(int descriptor, const void* bytes, size_t size);
int __real_fsync(int descriptor);
int __real_fdatasync(int descriptor);
int __real_rename(const char* from, const char* to);

int __wrap_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & O_CREAT) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    const int descriptor = __real_open(path, flags, mode);
    if (descriptor >= 0 && (flags & O_CREAT)) Note(Call::Create, fs::absolute(path).lexically_normal());
    return descriptor;
}

ssize_t __wrap_write(int descriptor, const void* bytes, size_t size) {
    Note(Call::Write, PathOf(descriptor));
    return __real_write(descriptor, bytes, size);
}

int __wrap_fsync(int descriptor) {
    const int result = __real_fsync(descriptor);
    if (result == 0) Note(Call::Flush, PathOf(descriptor));
    return result;
}

int __wrap_fdatasync(int descriptor) {
    const int result = __real_fdatasync(descriptor);
    if (result == 0) Note(Call::Flush, PathOf(descriptor));
    return result;
}

int __wrap_rename(const char* from, const char* to) {
    const bool index = fs::path(to).filename() == Sprekto::Core::ModelRepository::ConfigFileName;
    std::string text = index ? IndexTextOf(from) : std::string();
    const int result = __real_rename(from, to);
    if (result == 0)
        Note(Call::Rename, fs::absolute(to).lexically_normal(), fs::absolute(from).lexically_normal(),
             std::move(text));
    return result;
}
}

namespace {

using namespace Sprekto::Core;

class InstallDurability : public testing::Test {
protected:
    void SetUp() override {
        // Canonical, as the system names open files.
        scratch = fs::canonical(
            SpeechTest::ScratchFolder(testing::UnitTest::GetInstance()->current_test_info()->name()));
        library = scratch / "library";
        zip = scratch / "models.zip";
        SpeechTest::ZipTestArchive archive(zip.string());
        archive.File("assets/m/am/final.mdl", std::string(300000, 'w'));
        archive.File("assets/m/conf/mfcc.conf", "--use-energy=false");
        archive.File("assets/m/graph/HCLG.fst", std::string(200000, 'g'));
        for (int i = 0; i < 40; ++i)
            archive.File("assets/m/ivector/part" + std::to_string(i % 3) + "/block" + std::to_string(i),
                         std::string(1000 + std::size_t(i), char('a' + i % 26)));
        archive.Close();
    }
    void TearDown() override {
        std::lock_guard lock(callLock);
        recording = false;
        calls.clear();
    }

    std::vector<Call> Install() {
        ModelRepository repository(library.string());
        {
            std::lock_guard lock(callLock);
            recording = true;
        }
        ZipModelSource source(zip.string(), "assets/m");
        model = repository.InstallModel(source).path;
        std::lock_guard lock(callLock);
        recording = false;
        return calls;
    }

    // Where the first index naming the model was renamed into place.
    std::optional<std::size_t> Naming(const std::vector<Call>& log) const {
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i].kind == Call::Rename && log[i].path == (library / ".models.json").string() &&
                log[i].renamedText.find(model) != std::string::npos)
                return i;
        return std::nullopt;
    }

    // The last call that changed `path`: its creation or a write into it.
    static std::optional<std::size_t> LastChange(const std::vector<Call>& log, const std::string& path,
                                                 std::size_t before) {
        std::optional<std::size_t> last;
        for (std::size_t i = 0; i < before; ++i)
            if ((log[i].kind == Call::Create || log[i].kind == Call::Write || log[i].kind == Call::Rename) &&
                log[i].path == path)
                last = i;
        return last;
    }

    // A file renamed into place was flushed under its old name before the rename.
    static bool ContentFlushed(const std::vector<Call>& log, const std::string& path, std::size_t before) {
        const auto changed = LastChange(log, path, before);
        if (!changed || log[*changed].kind != Call::Rename)
            return FlushedBetween(log, path, changed.value_or(0), before);
        const std::string& from = log[*changed].from;
        return FlushedBetween(log, from, LastChange(log, from, *changed).value_or(0), *changed);
    }

    static bool FlushedBetween(const std::vector<Call>& log, const std::string& path, std::size_t after,
                               std::size_t before) {
        for (std::size_t i = after + 1; i < before; ++i)
            if (log[i].kind == Call::Flush && log[i].path == path) return true;
        return false;
    }

    fs::path scratch, library, zip;
    std::string model;
};

TEST_F(InstallDurability, EveryFileAndFolderIsFlushedBeforeTheIndexNamesTheModel) {
    // A file from an earlier installation stays and is vouched for too.
    fs::create_directories(library / "m" / "old");
    std::ofstream(library / "m" / "old" / "notes.txt") << "kept";
    const auto log = Install();
    const auto naming = Naming(log);
    ASSERT_TRUE(naming) << "no index naming " << model << " was renamed into place";

    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(model)) {
        const std::string path = entry.path().string();
        if (entry.is_regular_file()) {
            ++files;
            // A file the installation did not touch counts from the start.
            EXPECT_TRUE(ContentFlushed(log, path, *naming))
                << path << " is not flushed between its last change and the index naming it";
        }
    }
    EXPECT_EQ(files, 45U); // 43 unpacked, the old note and the record
    // A folder holds its files' names: flushed after the last of them was created or renamed in.
    std::vector<fs::path> folders{model};
    for (const auto& entry : fs::recursive_directory_iterator(model))
        if (entry.is_directory()) folders.push_back(entry.path());
    for (const auto& folder : folders) {
        std::optional<std::size_t> lastEntry;
        for (std::size_t i = 0; i < *naming; ++i)
            if ((log[i].kind == Call::Create || log[i].kind == Call::Rename) &&
                fs::path(log[i].path).parent_path() == folder)
                lastEntry = i;
        EXPECT_TRUE(FlushedBetween(log, folder.string(), lastEntry.value_or(0), *naming))
            << folder << " is not flushed between its last new entry and the index naming the model";
    }
}

TEST_F(InstallDurability, TheRecordListsEveryFileWithItsSize) {
    fs::create_directories(library / "m");
    std::ofstream(library / "m" / "extra.bin") << "12345";
    Install();
    const auto record =
        nlohmann::json::parse(Okavel::AtomicFile::Read(fs::path(model) / InstalledFiles::RecordFileName));
    const auto& sizes = record.at("files");
    EXPECT_EQ(sizes.size(), 44U);
    EXPECT_EQ(sizes.at("am/final.mdl"), 300000);
    EXPECT_EQ(sizes.at("graph/HCLG.fst"), 200000);
    EXPECT_EQ(sizes.at("ivector/part2/block5"), 1005);
    EXPECT_EQ(sizes.at("extra.bin"), 5);
    EXPECT_TRUE(InstalledFiles::IsIntact(model));
}

} // namespace
