// Writers of one file in two threads or two processes, and the temporaries a
// crashed writer leaves behind.
#include "platform/core/AtomicFile.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

namespace Okavel {
namespace {

int CountTemporaries(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().extension() == ".tmp";
    return count;
}

TEST(AtomicFile, EveryWriteHasATemporaryOfItsOwn) {
    Testing::TemporaryFolder folder;
    auto target = folder.Path() / "progress.bin";
    EXPECT_NE(AtomicFile::TemporaryFor(target), AtomicFile::TemporaryFor(target));
    EXPECT_EQ(AtomicFile::TemporaryFor(target).parent_path(), folder.Path());
}

TEST(AtomicFile, ConcurrentWritersInThreadsAndProcessesLeaveOneWholeVersion) {
    Testing::TemporaryFolder folder;
    auto target = folder.Path() / "progress.bin";
    const std::string mine(64 * 1024, 'a'), theirs(48 * 1024, 'b'), sibling(32 * 1024, 'c');
    constexpr int kRounds = 100;

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = 0;
        for (int i = 0; i < kRounds; ++i)
            try {
                AtomicFile::Write(target, theirs);
            } catch (...) {
                ++failures;
            }
        ::_exit(failures == 0 ? 0 : 1);
    }
    std::atomic<int> failures{0};
    auto writeMany = [&](const std::string& bytes) {
        for (int i = 0; i < kRounds; ++i)
            try {
                AtomicFile::Write(target, bytes);
            } catch (...) {
                ++failures;
            }
    };
    std::thread other(writeMany, sibling);
    writeMany(mine);
    other.join();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process failed to write";
    EXPECT_EQ(failures.load(), 0);
    auto bytes = AtomicFile::Read(target);
    EXPECT_TRUE(bytes == mine || bytes == theirs || bytes == sibling) << bytes.size() << " bytes";
    EXPECT_EQ(CountTemporaries(folder.Path()), 0);
}

TEST(AtomicFile, TemporariesOfWritersThatDiedAreRemovedAndLiveOnesKept) {
    Testing::TemporaryFolder folder;
    auto target = folder.Path() / "progress.bin";
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    auto touch = [](const std::filesystem::path& path) { std::ofstream(path) << "half"; };
    auto dead = folder.Path() / ("progress.bin." + std::to_string(gone) + "-7.tmp");
    auto live = folder.Path() / ("progress.bin." + std::to_string(::getppid()) + "-3.tmp");
    auto legacy = folder.Path() / "progress.bin.tmp";
    auto unrelated = folder.Path() / "notes.txt.tmp";
    for (const auto& path : {dead, live, legacy, unrelated})
        touch(path);

    AtomicFile::Write(target, "whole");
    EXPECT_EQ(AtomicFile::Read(target), "whole");
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_FALSE(std::filesystem::exists(legacy));
    EXPECT_TRUE(std::filesystem::exists(live)) << "another writer may still be at work";
    EXPECT_TRUE(std::filesystem::exists(unrelated));
}

} // namespace
} // namespace Okavel
