// A process killed at any moment of a save loop must leave a store that opens and
// holds exactly the values of one completed save: never a torn mix of two.
#include "platform/services/KeyValueStore.h"

#include "tests/support/TemporaryFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace Okavel {
namespace {

constexpr int keysPerSave = 16;

std::string TextFor(int round) {
    return std::string(static_cast<std::size_t>(round % 97) * 13, 'x') + std::to_string(round);
}

void WriteRound(KeyValueStore& store, int round) {
    for (int k = 0; k < keysPerSave; ++k)
        store.SetInt(fmt::format("k{}", k), round);
    store.SetString("text", TextFor(round));
    store.SetFloat("half", static_cast<float>(round) * 0.5f);
    if (round % 2)
        store.SetInt("odd", round);
    else
        store.DeleteKey("odd");
}

// Child: keeps saving numbered rounds, reporting each one once Save() returned.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int reportFd) {
    KeyValueStore store(file);
    for (int round = store.GetInt("k0") + 1;; ++round) {
        WriteRound(store, round);
        if (!store.Save()) ::_exit(3);
        if (::write(reportFd, &round, sizeof round) != sizeof round) ::_exit(4);
    }
}

TEST(KeyValueStoreCrashTest, KillDuringSaveLoopLeavesLastCommittedRound) {
    Testing::TemporaryFolder folder;
    const auto file = folder.Path() / "prefs.sqlite";
    std::mt19937 random(20261229);
    int lastReported = 0;
    constexpr int rounds = 120;
    for (int attempt = 0; attempt < rounds; ++attempt) {
        SCOPED_TRACE(fmt::format("attempt {}", attempt));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(file, fds[1]);
        }
        ::close(fds[1]);
        // Let a few saves finish, then strike at a random moment of the next ones.
        const int savesBeforeKill = std::uniform_int_distribution<int>(1, 4)(random);
        int round = 0;
        for (int i = 0; i < savesBeforeKill && ::read(fds[0], &round, sizeof round) == sizeof round; ++i)
            lastReported = round;
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;
        while (::read(fds[0], &round, sizeof round) == sizeof round)
            lastReported = round;
        ::close(fds[0]);

        KeyValueStore store(file);
        const int stored = store.GetInt("k0", -1);
        // The kill may land between a commit and its report, never before the report.
        ASSERT_TRUE(stored == lastReported || stored == lastReported + 1)
            << "stored round " << stored << ", last reported " << lastReported;
        for (int k = 1; k < keysPerSave; ++k)
            ASSERT_EQ(store.GetInt(fmt::format("k{}", k), -1), stored);
        ASSERT_EQ(store.GetString("text"), TextFor(stored));
        ASSERT_EQ(store.GetFloat("half"), static_cast<float>(stored) * 0.5f);
        ASSERT_EQ(store.HasKey("odd"), stored % 2 == 1);
        lastReported = stored;
    }
}

} // namespace
} // namespace Okavel
