// A writer killed at any moment of a save leaves either the previous progress
// file or the new one, complete, and never a mix.
#include "WordgameFixture.h"

#include "wordgame/utility/FileManager.h"

#include <gmock/gmock.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace Brightwell::Quorrel::Testing {
namespace {

using Utility::FileManager;

// Pairs the save of one file format with its load, so that one test body can run on both; the name
// just labels the test.
struct Format {
    const char* name;
    bool (*save)(const MissionDataList*, const std::string&);
    std::optional<MissionDataList> (*load)(const std::string&);
};

class InterruptedSaveTest : public ::testing::TestWithParam<Format> {};

TEST_P(InterruptedSaveTest, AKilledWriterLeavesTheOldOrTheNewFile) {
    TemporaryFolder folder;
    const std::string path = (folder.Path() / "Quorrel").string();
    // Both start from the same call; the loop below then gives every level of the second three
    // stars, which is what tells the two apart on loading.
    MissionDataList versions[2] = {SampleProgress(60, 40), SampleProgress(60, 40)};
    for (const auto& mission : versions[1]) {
        for (const auto& level : mission->levelsData)
            level->starsNumber = LevelData::StarsNumber::THREE;
    }
    GetParam().save(&versions[0], path);
    // A fixed seed repeats the same draws on every run, though the scheduler still moves the exact
    // point of the kill.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> saves(1, 3);
    std::uniform_int_distribution<int> delay(0, 4000);
    for (int round = 0; round < 40; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            // The child never returns to the test code: it saves until the kill, or leaves through
            // _exit, which skips the exit handlers and buffered output it got from the parent.
            for (int i = 0;; ++i) {
                // After the first, each save of a round replaces the other version. In round 0 the
                // file starts as versions[0], and the child writes versions[1], versions[0] and so
                // on.
                GetParam().save(&versions[(round + i + 1) % 2], path);
                const char done = 1;
                if (::write(pipeFds[1], &done, 1) != 1) ::_exit(0);
            }
        }
        ::close(pipeFds[1]);
        char done;
        // Each byte stands for one finished save, so the kill comes after one to three of them.
        // The parent has closed its own write end, so a child that dies early gives a read of 0
        // here, not an endless wait.
        for (int i = saves(random); i > 0; --i)
            ASSERT_EQ(::read(pipeFds[0], &done, 1), 1);
        ::usleep(static_cast<useconds_t>(delay(random))); // lands the kill anywhere in the next save
        ::kill(child, SIGKILL);
        // Waiting for the child to end makes sure it no longer writes when the file is loaded
        // below.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);

        Okavel::MemoryLogSink log;
        const auto loaded = GetParam().load(path);
        ASSERT_TRUE(loaded) << "round " << round << ": " << log.All();
        EXPECT_TRUE(Utility::SameRecords(*loaded, versions[0]) || Utility::SameRecords(*loaded, versions[1]))
            << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, InterruptedSaveTest,
                         ::testing::Values(Format{"Binary", FileManager::SaveDataToBinaryFile,
                                                  FileManager::LoadDataFromBinaryFile},
                                           Format{"Xml", FileManager::SaveDataToXMLFile,
                                                  FileManager::LoadDataFromXMLFile}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Brightwell::Quorrel::Testing

namespace Brightwell::Quorrel::Testing {
namespace {

TEST(FailedSave, LeavesThePreviousFileAndSaysWhy) {
    TemporaryFolder folder;
    // A name that just fits leaves no room for the temporary's suffix, so the
    // temporary cannot be created (whoever runs the test, root included); the
    // previous file is saved under a short name and moved there.
    const std::string path = (folder.Path() / (std::string(246, 'Q') + ".bin")).string();
    // The long name has 246 + 4 = 250 characters; where a name may have 255, a suffix of six or
    // more no longer fits.
    const std::string shortPath = (folder.Path() / "Quorrel.bin").string();
    const MissionDataList before = SampleProgress(2, 2);
    Utility::FileManager::SaveDataToBinaryFile(&before, shortPath);
    std::filesystem::rename(shortPath, path);
    Okavel::MemoryLogSink log;
    const MissionDataList after = SampleProgress(3, 3);
    Utility::FileManager::SaveDataToBinaryFile(&after, path);
    EXPECT_THAT(log.All(), ::testing::HasSubstr("Exception : Cannot create"));
    const auto loaded = Utility::FileManager::LoadDataFromBinaryFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(Utility::SameRecords(*loaded, before));

    log.Clear();
    // Null data goes with a path that isn't empty and good data with an empty one, so each save
    // meets its own bad argument.
    Utility::FileManager::SaveDataToXMLFile(nullptr, path);
    Utility::FileManager::SaveDataToXMLFile(&after, "");
    Utility::FileManager::SaveDataToBinaryFile(&after, "");
    EXPECT_FALSE(Utility::FileManager::LoadDataFromXMLFile(""));
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Error, "Data is Null"));
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Error, "Null or Empty path"));
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Error, "Null or Empty file path"));
}

} // namespace
} // namespace Brightwell::Quorrel::Testing
