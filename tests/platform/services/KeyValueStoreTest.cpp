#include "platform/services/KeyValueStore.h"

#include "tests/support/TemporaryFolder.h"
#include "platform/core/Log.h"
#include "platform/services/HeadlessDevice.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <future>
#include <fstream>

namespace Okavel {
namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    Testing::TemporaryFolder folder;
    std::filesystem::path File() const { return folder.Path() / "prefs.sqlite"; }
};

TEST_F(KeyValueStoreTest, SavedValuesOfEveryTypeReadBackAfterReopening) {
    {
        KeyValueStore store(File());
        store.SetInt("SaveAccount", 1);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetFloat("volume", 0.1f);
        store.SetFloat("bestTries", std::numeric_limits<float>::infinity());
        store.SetString("KeydateTimeText", "2026/12/29 下午 10:38:41");
        store.SetString("帳號", std::string("a\0b", 3));
        store.SetString("empty", "");
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store(File());
    EXPECT_EQ(store.GetInt("SaveAccount"), 1);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetFloat("bestTries"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetString("KeydateTimeText"), "2026/12/29 下午 10:38:41");
    EXPECT_EQ(store.GetString("帳號"), std::string("a\0b", 3));
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "absent"), "");
}

TEST_F(KeyValueStoreTest, KeyReadWithAnotherTypeGivesTheDefault) {
    KeyValueStore store(File());
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "7");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "pending" : "saved");
        EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(store.GetString("i", "d"), "d");
        EXPECT_EQ(store.GetInt("f", -1), -1);
        EXPECT_EQ(store.GetString("f", "d"), "d");
        EXPECT_EQ(store.GetInt("s", -1), -1);
        EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
        EXPECT_EQ(store.GetInt("missing", 42), 42);
        EXPECT_TRUE(store.HasKey("i") && store.HasKey("f") && store.HasKey("s"));
        ASSERT_TRUE(store.Save());
    }
    // A key's type follows its last write.
    store.SetString("i", "now text");
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i"), "now text");
}

TEST_F(KeyValueStoreTest, ChangesStayPendingUntilSave) {
    {
        KeyValueStore store(File());
        store.SetInt("kept", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("kept", 2);
        store.SetInt("unsaved", 3);
        store.DeleteKey("kept");
        EXPECT_FALSE(store.HasKey("kept"));
        EXPECT_EQ(store.GetInt("unsaved"), 3);
    }
    KeyValueStore store(File());
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllAreCommittedBySave) {
    {
        KeyValueStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        ASSERT_TRUE(store.Save());
        store.DeleteKey("a");
        ASSERT_TRUE(store.Save());
    }
    {
        KeyValueStore store(File());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
        store.SetInt("after", 9); // written after the wipe, so it survives it
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store(File());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 9);
}

TEST_F(KeyValueStoreTest, OneSaveInterleavesWritesAndDeletesOfManyKeys) {
    {
        KeyValueStore store(File());
        for (int i = 0; i < 40; ++i)
            store.SetInt(fmt::format("k{}", i), i);
        ASSERT_TRUE(store.Save());
        // Deletes and writes alternate in key order within the one transaction.
        for (int i = 0; i < 40; ++i) {
            if (i % 2)
                store.DeleteKey(fmt::format("k{}", i));
            else
                store.SetString(fmt::format("k{}", i), fmt::format("s{}", i));
        }
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store(File());
    for (int i = 0; i < 40; ++i) {
        const std::string key = fmt::format("k{}", i);
        if (i % 2)
            EXPECT_FALSE(store.HasKey(key)) << key;
        else
            EXPECT_EQ(store.GetString(key), fmt::format("s{}", i)) << key;
    }
}

TEST_F(KeyValueStoreTest, DamagedFileIsSetAsideAndAnEmptyStoreWorks) {
    std::filesystem::create_directories(File().parent_path());
    std::ofstream(File(), std::ios::binary) << std::string(4096, 'x');
    MemoryLogSink log;
    {
        KeyValueStore store(File());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be read"));
        EXPECT_FALSE(store.HasKey("anything"));
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(KeyValueStore(File()).GetInt("fresh"), 1);
    auto aside = File();
    aside += ".damaged";
    EXPECT_EQ(std::filesystem::file_size(aside), 4096u);
}

TEST_F(KeyValueStoreTest, FailedSaveKeepsChangesPendingAndLogs) {
    // A folder where the store's file should be: the store cannot be opened at all.
    std::filesystem::create_directories(File());
    MemoryLogSink log;
    KeyValueStore store(File());
    store.SetInt("SaveAccount", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Saving the key-value store"));
    EXPECT_EQ(store.GetInt("SaveAccount"), 2);
}

// A second process holding the file (here its own SQLite connection in the middle
// of a write) makes a save wait, not fail; past the time-out the save fails,
// says why, and keeps the changes for the next try.
TEST_F(KeyValueStoreTest, ASaveWaitsForAnotherWriterAndFailsOnlyPastTheTimeout) {
    KeyValueStore store(File());
    ASSERT_TRUE(store.Save());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    std::promise<void> waiting;
    std::atomic<bool> signalled{false};
    store.OnBusy([&] {
        if (!signalled.exchange(true)) waiting.set_value();
    });
    store.SetInt("SaveAccount", 1);
    auto saved = std::async(std::launch::async, [&] { return store.Save(); });
    auto wait = waiting.get_future();
    // Only once the save is seen waiting does the other writer commit.
    bool sawWaiting = wait.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    EXPECT_TRUE(sawWaiting) << "the save did not wait for the other writer";
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(saved.get());
    store.OnBusy(nullptr);

    KeyValueStore impatient(File(), std::chrono::milliseconds(0));
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    MemoryLogSink log;
    impatient.SetInt("SaveAccount", 2);
    EXPECT_FALSE(impatient.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "database is locked")) << log.All();
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(impatient.Save()) << "the change was kept for the next save";
    sqlite3_close(other);
    EXPECT_EQ(KeyValueStore(File()).GetInt("SaveAccount"), 2);
}

TEST_F(KeyValueStoreTest, DefaultStoreLivesInTheDevicePersistentFolder) {
    Device::SetCurrent(std::make_unique<HeadlessDevice>(folder.Path() / "persistent"));
    KeyValueStore::SetDefault(nullptr);
    KeyValueStore::Default().SetInt("SaveAccount", 1);
    ASSERT_TRUE(KeyValueStore::Default().Save());
    EXPECT_EQ(KeyValueStore::Default().File(), folder.Path() / "persistent" / "prefs.sqlite");
    EXPECT_EQ(KeyValueStore(folder.Path() / "persistent" / "prefs.sqlite").GetInt("SaveAccount"), 1);
    KeyValueStore::SetDefault(nullptr);
    Device::SetCurrent(nullptr);
}

} // namespace
} // namespace Okavel
