// Start-up merge, saves, reset and settings of the progress owner, on a real
// store and real files.
#include "WordgameFixture.h"

#include "wordgame/utility/Base64.h"
#include "wordgame/utility/FileManager.h"
#include "wordgame/utility/NrbfReader.h"
#include "wordgame/utility/XmlMissionsReader.h"

#include <gmock/gmock.h>

namespace Brightwell::Quorrel::Testing {
namespace {

using Method = DataManager::SerilizationMethod;
using Stars = LevelData::StarsNumber;
constexpr float infinity = std::numeric_limits<float>::infinity();

class DataManagerTest : public WordgameTest {
protected:
    // Every progress key a catalogue of these level counts can have, plain.
    std::vector<std::pair<std::string, std::string>> ProgressKeys(DataManager& data,
                                                                  const std::vector<int>& counts) {
        std::vector<std::pair<std::string, std::string>> keys;
        for (size_t m = 1; m <= counts.size(); ++m) {
            const int mission = static_cast<int>(m);
            keys.emplace_back("QuorrelMission" + std::to_string(m) + "_isLocked",
                              data.GetPPMissionLockedStrKey(mission));
            for (int l = 1; l <= counts[m - 1] + 1; ++l) {
                const std::string level =
                    "QuorrelMission" + std::to_string(m) + "_Level" + std::to_string(l) + "_";
                keys.emplace_back(level + "isLocked", data.GetPPLevelLockedStrKey(mission, l));
                keys.emplace_back(level + "starsNumber", data.GetPPLevelStarsNumberStrKey(mission, l));
                keys.emplace_back(level + "bestTries", data.GetPPLevelBestTriesStrKey(mission, l));
            }
        }
        return keys;
    }

    std::vector<std::string> WrittenKeys(DataManager& data, const std::vector<int>& counts) {
        std::vector<std::string> written;
        for (const auto& [plain, key] : ProgressKeys(data, counts)) {
            if (Store().HasKey(key)) written.push_back(plain);
        }
        return written;
    }

    std::string Value(const std::string& key) { return Utility::Base64::Decrypt(Store().GetString(key)); }

    MissionDataList Stored(Method method, DataManager& data) {
        if (method == Method::BINARY) return Utility::NrbfReader::Read(ReadFile(data.GetFilePath()));
        return Utility::XmlMissionsReader::Read(ReadFile(data.GetFilePath()));
    }
};

TEST_F(DataManagerTest, KeysAreTheScrambledPlainKeys) {
    auto* data = Okavel::GameObject::Create("DataManager")->AddComponent<DataManager>();
    using Utility::Base64;
    EXPECT_EQ(data->GetPPMissionLockedStrKey(2), Base64::Encrypt("QuorrelMission2_isLocked"));
    EXPECT_EQ(data->GetPPLevelLockedStrKey(2, 5), Base64::Encrypt("QuorrelMission2_Level5_isLocked"));
    EXPECT_EQ(data->GetPPLevelBestTriesStrKey(12, 30), Base64::Encrypt("QuorrelMission12_Level30_bestTries"));
    EXPECT_EQ(data->GetHelpCountStrKey(), Base64::Encrypt("Quorrel_HelpCount"));
    EXPECT_EQ(data->GetLivesIncrementCountStrKey(), Base64::Encrypt("Quorrel-LivesIncrementCount"));
    EXPECT_EQ(data->GetTimeIncrementCountStrKey(), Base64::Encrypt("Quorrel-TimeIncrementCount"));
    EXPECT_EQ(data->GetVibrationStrKey(), Base64::Encrypt("Quorrel_VibrationStatus"));
    EXPECT_EQ(data->GetFilePath(), (folder.Path() / "Quorrel").string());
    data->serilizationMethod = Method::BINARY;
    EXPECT_EQ(data->GetFilePath(), (folder.Path() / "Quorrel.bin").string());
    data->serilizationMethod = Method::XML;
    EXPECT_EQ(data->GetFilePath(), (folder.Path() / "Quorrel.xml").string());
}

TEST_F(DataManagerTest, FirstRunWithTheKeyValueStoreWritesNothing) {
    const std::vector<int> counts{10, 10, 10};
    Catalogue(counts);
    DataManager* data = StartDataManager(Method::KEY_VALUE_STORE);
    EXPECT_THAT(WrittenKeys(*data, counts), ::testing::IsEmpty());
    ASSERT_EQ(data->finalizedMissionsData.size(), 3u);
    for (const auto& mission : data->finalizedMissionsData) {
        EXPECT_EQ(mission->isLocked, mission->ID != 1);
        ASSERT_EQ(mission->levelsData.size(), 10u);
        for (const auto& level : mission->levelsData) {
            EXPECT_EQ(level->isLocked, level->ID != 1);
            EXPECT_EQ(level->starsNumber, Stars::ZERO);
            EXPECT_EQ(level->bestTries, infinity);
        }
    }
    EXPECT_FALSE(data->isNullOrEmpty);
    EXPECT_FALSE(data->needsToSaveNewData);
}

TEST_F(DataManagerTest, FirstRunWithAFileWritesTheWholeList) {
    for (Method method : {Method::BINARY, Method::XML}) {
        Restart();
        std::filesystem::remove(folder.Path() / "Quorrel.bin");
        std::filesystem::remove(folder.Path() / "Quorrel.xml");
        log.Clear();
        Catalogue({2, 3});
        DataManager* data = StartDataManager(method);
        EXPECT_TRUE(data->isNullOrEmpty);
        EXPECT_TRUE(log.Contains(Okavel::LogLevel::Error, data->GetFilePath() + " is not exists"));
        ASSERT_TRUE(std::filesystem::exists(data->GetFilePath()));
        EXPECT_TRUE(Utility::SameRecords(Stored(method, *data), data->finalizedMissionsData));
        EXPECT_EQ(data->finalizedMissionsData.at(1)->levelsData.at(0)->isLocked, false);
    }
}

TEST_F(DataManagerTest, AMissionWhoseLevelCountChangedStartsAfreshAlone) {
    for (Method method : {Method::BINARY, Method::XML}) {
        Restart();
        Store().DeleteAll();
        Store().Save();
        std::filesystem::remove(folder.Path() / "Quorrel.bin");
        std::filesystem::remove(folder.Path() / "Quorrel.xml");
        Catalogue({3, 4});
        DataManager* data = StartDataManager(method);
        for (const auto& mission : data->finalizedMissionsData) {
            mission->isLocked = false;
            for (const auto& level : mission->levelsData) {
                level->isLocked = false;
                level->starsNumber = Stars::TWO;
                level->bestTries = 7;
            }
        }
        DataManager::saveAllKeyValues = true;
        data->SaveMissions(&data->finalizedMissionsData);

        Restart();
        Catalogue({3, 5});
        data = StartDataManager(method);
        EXPECT_TRUE(data->needsToSaveNewData);
        const auto& kept = *data->finalizedMissionsData.at(0);
        const auto& fresh = *data->finalizedMissionsData.at(1);
        EXPECT_EQ(kept.levelsData.at(2)->starsNumber, Stars::TWO);
        EXPECT_EQ(kept.levelsData.at(2)->bestTries, 7);
        EXPECT_TRUE(fresh.isLocked);
        ASSERT_EQ(fresh.levelsData.size(), 5u);
        EXPECT_EQ(fresh.levelsData.at(0)->starsNumber, Stars::ZERO);
        EXPECT_EQ(fresh.levelsData.at(1)->bestTries, infinity);

        // What was saved at once is what the next run finds.
        Restart();
        Catalogue({3, 5});
        data = StartDataManager(method);
        EXPECT_FALSE(data->needsToSaveNewData) << static_cast<int>(method);
        EXPECT_EQ(data->finalizedMissionsData.at(0)->levelsData.at(2)->starsNumber, Stars::TWO);
        EXPECT_TRUE(data->finalizedMissionsData.at(1)->isLocked);
    }
}

// The key-value method reads stored values into the fresh records, so the merge
// never sees another level count: old levels keep their keys, new ones start fresh.
TEST_F(DataManagerTest, WithTheKeyValueStoreANewLevelStartsFreshBesideTheKeptOnes) {
    Catalogue({3, 4});
    DataManager* data = StartDataManager(Method::KEY_VALUE_STORE);
    for (const auto& level : data->finalizedMissionsData.at(1)->levelsData)
        level->starsNumber = Stars::TWO;
    DataManager::saveAllKeyValues = true;
    data->SaveMissions(&data->finalizedMissionsData);
    Restart();
    Catalogue({3, 5});
    data = StartDataManager(Method::KEY_VALUE_STORE);
    const auto& mission = *data->finalizedMissionsData.at(1);
    ASSERT_EQ(mission.levelsData.size(), 5u);
    EXPECT_EQ(mission.levelsData.at(3)->starsNumber, Stars::TWO);
    EXPECT_EQ(mission.levelsData.at(4)->starsNumber, Stars::ZERO);
    EXPECT_TRUE(mission.levelsData.at(4)->isLocked);
    EXPECT_EQ(mission.levelsData.at(4)->bestTries, infinity);
}

// Completes a level as the game screen does: unlocks what follows, then saves
// with the partial form.
DataManager* CompleteLevel(MissionsManager* missions, DataManager* data, int mission, int level) {
    missions->selectedMissionID = mission;
    missions->selectedLevelID = level;
    auto& record = *data->finalizedMissionsData.at(static_cast<size_t>(mission) - 1);
    record.isLocked = false;
    record.levelsData.at(static_cast<size_t>(level) - 1)->isLocked = false;
    record.levelsData.at(static_cast<size_t>(level) - 1)->starsNumber = Stars::THREE;
    record.levelsData.at(static_cast<size_t>(level) - 1)->bestTries = 12;
    if (static_cast<size_t>(level) < record.levelsData.size())
        record.levelsData.at(static_cast<size_t>(level))->isLocked = false;
    data->finalizedMissionsData.at(static_cast<size_t>(mission))->isLocked = false;
    DataManager::saveAllKeyValues = false;
    EXPECT_TRUE(data->SaveMissions(&data->finalizedMissionsData));
    return data;
}

TEST_F(DataManagerTest, CompletingALevelWritesOnlyWhatACompletionChanges) {
    const std::vector<int> counts{10, 10, 10};
    MissionsManager* missions = Catalogue(counts);
    DataManager* data = CompleteLevel(missions, StartDataManager(Method::KEY_VALUE_STORE), 2, 10);

    EXPECT_THAT(WrittenKeys(*data, counts),
                ::testing::ElementsAre("QuorrelMission2_isLocked", "QuorrelMission2_Level10_isLocked",
                                       "QuorrelMission2_Level10_starsNumber",
                                       "QuorrelMission2_Level10_bestTries", "QuorrelMission3_isLocked"));
    EXPECT_EQ(Value(data->GetPPLevelStarsNumberStrKey(2, 10)), "3");
    EXPECT_EQ(Value(data->GetPPLevelBestTriesStrKey(2, 10)), "12");
    EXPECT_EQ(Value(data->GetPPMissionLockedStrKey(3)), "0");

    // Committed: a new run reads them back.
    Restart();
    Catalogue(counts);
    data = StartDataManager(Method::KEY_VALUE_STORE);
    EXPECT_EQ(data->finalizedMissionsData.at(1)->levelsData.at(9)->starsNumber, Stars::THREE);
    EXPECT_EQ(data->finalizedMissionsData.at(1)->levelsData.at(9)->bestTries, 12);
    EXPECT_FALSE(data->finalizedMissionsData.at(2)->isLocked);
}

TEST_F(DataManagerTest, CompletingALevelUnlocksTheNextOneInTheStore) {
    const std::vector<int> counts{10, 10, 10};
    MissionsManager* missions = Catalogue(counts);
    DataManager* data = CompleteLevel(missions, StartDataManager(Method::KEY_VALUE_STORE), 2, 4);
    EXPECT_THAT(WrittenKeys(*data, counts),
                ::testing::ElementsAre("QuorrelMission2_isLocked", "QuorrelMission2_Level4_isLocked",
                                       "QuorrelMission2_Level4_starsNumber",
                                       "QuorrelMission2_Level4_bestTries", "QuorrelMission2_Level5_isLocked",
                                       "QuorrelMission3_isLocked"));
    Restart();
    Catalogue(counts);
    data = StartDataManager(Method::KEY_VALUE_STORE);
    EXPECT_FALSE(data->finalizedMissionsData.at(1)->levelsData.at(4)->isLocked);
    EXPECT_TRUE(data->finalizedMissionsData.at(1)->levelsData.at(5)->isLocked);
}

TEST_F(DataManagerTest, AResetWhoseSaveFailsIsNotReportedAsDone) {
    for (Method method : {Method::KEY_VALUE_STORE, Method::BINARY, Method::XML}) {
        Restart();
        Catalogue({2, 2});
        DataManager* data = StartDataManager(method);
        if (method == Method::KEY_VALUE_STORE) {
            // A folder where the store's file should be: the store cannot commit.
            std::filesystem::create_directories(folder.Path() / "blocked.sqlite");
            Okavel::KeyValueStore::SetDefault(
                std::make_unique<Okavel::KeyValueStore>(folder.Path() / "blocked.sqlite"));
        } else {
            std::filesystem::remove(data->GetFilePath());
            std::filesystem::create_directories(std::filesystem::path(data->GetFilePath()) / "in-the-way");
        }
        log.Clear();
        data->ResetGameData();
        EXPECT_FALSE(log.Contains(Okavel::LogLevel::Info, "Data has been reset successfully"))
            << static_cast<int>(method);
        EXPECT_FALSE(log.Entries().empty());
        EXPECT_EQ(log.Entries().back().level, Okavel::LogLevel::Error) << log.All();
        if (method == Method::KEY_VALUE_STORE) {
            EXPECT_TRUE(
                log.Contains(Okavel::LogLevel::Error, "Could not save the progress to the Key-Value Store"));
            log.Clear();
            data->SaveHelpCount(2);
            EXPECT_TRUE(
                log.Contains(Okavel::LogLevel::Error, "Could not save the setting to the Key-Value Store"));
        } else {
            EXPECT_TRUE(log.Contains(Okavel::LogLevel::Error, "Exception : "));
        }
    }
}

// Records are matched by position, but reset and the levels screen go by ID: a
// record numbered otherwise would move progress to another mission or level.
TEST_F(DataManagerTest, StoredRecordsNumberedOtherwiseThanTheirPlaceAreUnusable) {
    auto record = [](int id, std::vector<int> levelIds) {
        auto mission = std::make_shared<MissionData>();
        mission->ID = id;
        mission->isLocked = false;
        for (int levelId : levelIds) {
            auto level = std::make_shared<LevelData>();
            level->ID = levelId;
            level->isLocked = false;
            level->starsNumber = Stars::THREE;
            mission->levelsData.push_back(level);
        }
        return mission;
    };
    for (Method method : {Method::BINARY, Method::XML}) {
        Restart();
        const MissionDataList stored{record(2, {1, 2}), record(1, {1, 2}), record(3, {2, 1}),
                                     record(4, {1, 2})};
        const std::string path =
            (folder.Path() / (method == Method::BINARY ? "Quorrel.bin" : "Quorrel.xml")).string();
        if (method == Method::BINARY)
            Utility::FileManager::SaveDataToBinaryFile(&stored, path);
        else
            Utility::FileManager::SaveDataToXMLFile(&stored, path);
        Catalogue({2, 2, 2, 2});
        DataManager* data = StartDataManager(method);
        EXPECT_TRUE(data->needsToSaveNewData);
        const auto& finalized = data->finalizedMissionsData;
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(finalized[m]->ID, m + 1);
            EXPECT_EQ(finalized[m]->isLocked, m != 0) << m;
            EXPECT_EQ(finalized[m]->levelsData[1]->starsNumber, Stars::ZERO) << m;
        }
        EXPECT_EQ(finalized[3]->levelsData[1]->starsNumber, Stars::THREE);
        data->ResetGameData();
        EXPECT_FALSE(finalized[0]->isLocked);
        EXPECT_FALSE(finalized[0]->levelsData[0]->isLocked);
        ASSERT_NE(finalized[0]->GetLastReachedLevel(), nullptr);
        EXPECT_EQ(finalized[0]->GetLastReachedLevel()->ID, 1);
    }
}

TEST_F(DataManagerTest, ResetRelocksAndClearsStarsButKeepsBestTries) {
    for (Method method : {Method::KEY_VALUE_STORE, Method::BINARY, Method::XML}) {
        Restart();
        Catalogue({2, 2});
        DataManager* data = StartDataManager(method);
        for (const auto& mission : data->finalizedMissionsData) {
            mission->isLocked = false;
            for (const auto& level : mission->levelsData) {
                level->isLocked = false;
                level->starsNumber = Stars::THREE;
            }
        }
        data->finalizedMissionsData[0]->levelsData[0]->bestTries = 4;
        log.Clear();
        data->ResetGameData();
        EXPECT_TRUE(log.Contains(Okavel::LogLevel::Info, "Data has been reset successfully"));

        Restart();
        Catalogue({2, 2});
        data = StartDataManager(method);
        for (const auto& mission : data->finalizedMissionsData) {
            EXPECT_EQ(mission->isLocked, mission->ID != 1);
            for (const auto& level : mission->levelsData) {
                EXPECT_EQ(level->isLocked, level->ID != 1);
                EXPECT_EQ(level->starsNumber, Stars::ZERO);
            }
        }
        EXPECT_EQ(data->finalizedMissionsData[0]->levelsData[0]->bestTries, 4);
        EXPECT_EQ(data->finalizedMissionsData[0]->levelsData[1]->bestTries, infinity);
    }
}

TEST_F(DataManagerTest, ADamagedProgressFileTakesTheFirstRunPath) {
    const std::pair<Method, const char*> methods[] = {{Method::BINARY, "Quorrel.bin"},
                                                      {Method::XML, "Quorrel.xml"}};
    for (auto [method, name] : methods) {
        Restart();
        Catalogue({2, 2});
        DataManager* data = StartDataManager(method);
        const std::string good = ReadFile(data->GetFilePath());
        const std::string damaged[] = {"", good.substr(0, good.size() / 2), std::string(good.size(), '\x5A')};
        for (const auto& bytes : damaged) {
            Restart();
            WriteFile(folder.Path() / name, bytes);
            log.Clear();
            Catalogue({2, 2});
            data = StartDataManager(method);
            EXPECT_TRUE(data->isNullOrEmpty) << name << " " << bytes.size();
            EXPECT_THAT(log.All(), ::testing::HasSubstr("Exception : "));
            EXPECT_EQ(data->finalizedMissionsData.size(), 2u);
            EXPECT_EQ(ReadFile(data->GetFilePath()), good);
        }
    }
}

TEST_F(DataManagerTest, AnEmptyCatalogueIsReportedAndGivesNoRecords) {
    Catalogue({});
    DataManager* data = StartDataManager(Method::BINARY);
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Error, "No Mission found in MissionsManager"));
    EXPECT_TRUE(data->finalizedMissionsData.empty());
    EXPECT_FALSE(std::filesystem::exists(data->GetFilePath()));
}

TEST_F(DataManagerTest, SettingsAndCountersHaveTheirDefaultsAndAreCommittedAtOnce) {
    Catalogue({1});
    DataManager* data = StartDataManager(Method::KEY_VALUE_STORE);
    EXPECT_FALSE(data->LoadMusicMuteValue());
    EXPECT_FALSE(data->LoadSFXMuteValue());
    EXPECT_FALSE(data->LoadLevelsCompletedValue());
    EXPECT_TRUE(data->LoadVibrationStatus());
    EXPECT_EQ(data->LoadHelpCount(), -1);
    EXPECT_EQ(data->LoadLivesIncrementCount(), -1);
    EXPECT_EQ(data->LoadTimeIncrementCount(), -1);

    data->SaveMusicMuteValue(1);
    data->SaveVibrationStatus(false);
    data->SaveHelpCount(3);
    data->SaveLivesIncrementCount(5);
    data->SaveTimeIncrementCount(0);
    Restart();
    Catalogue({1});
    data = StartDataManager(Method::KEY_VALUE_STORE);
    EXPECT_TRUE(data->LoadMusicMuteValue());
    EXPECT_FALSE(data->LoadSFXMuteValue());
    EXPECT_FALSE(data->LoadVibrationStatus());
    EXPECT_EQ(data->LoadHelpCount(), 3);
    EXPECT_EQ(data->LoadLivesIncrementCount(), 5);
    EXPECT_EQ(data->LoadTimeIncrementCount(), 0);
}

// A damaged progress text must not become progress: a locked first mission
// would lock the whole game and best tries of 0 could never be beaten.
TEST_F(DataManagerTest, DamagedProgressTextsKeepTheFreshValuesAndAreLogged) {
    Catalogue({2, 1});
    DataManager* data = StartDataManager(Method::KEY_VALUE_STORE);
    for (const std::string& key :
         {data->GetPPMissionLockedStrKey(1), data->GetPPLevelLockedStrKey(1, 1),
          data->GetPPLevelStarsNumberStrKey(1, 1), data->GetPPLevelBestTriesStrKey(1, 1),
          data->GetHelpCountStrKey(), data->GetVibrationStrKey()}) {
        Store().SetString(key, "not*base64");
    }
    // Unscrambles, but is not a number.
    Store().SetString(data->GetPPLevelBestTriesStrKey(1, 2), Utility::Base64::Encrypt("many"));
    Store().SetString(data->GetPPMissionLockedStrKey(2), Utility::Base64::Encrypt("0"));
    Store().Save();
    Restart();
    log.Clear();
    Catalogue({2, 1});
    data = StartDataManager(Method::KEY_VALUE_STORE);
    const auto& mission = *data->finalizedMissionsData[0];
    EXPECT_FALSE(mission.isLocked);
    EXPECT_FALSE(mission.levelsData[0]->isLocked);
    EXPECT_EQ(mission.levelsData[0]->starsNumber, Stars::ZERO);
    EXPECT_EQ(mission.levelsData[0]->bestTries, infinity);
    EXPECT_EQ(mission.levelsData[1]->bestTries, infinity);
    EXPECT_FALSE(data->finalizedMissionsData[1]->isLocked); // an intact value still counts
    for (const char* key : {"QuorrelMission1_isLocked", "QuorrelMission1_Level1_isLocked",
                            "QuorrelMission1_Level1_bestTries", "QuorrelMission1_Level2_bestTries"}) {
        EXPECT_TRUE(
            log.Contains(Okavel::LogLevel::Error, std::string("The stored value of ") + key +
                                                      " is damaged; keeping the value of a fresh start"))
            << key;
    }
    // Settings keep the fallbacks of an empty text.
    EXPECT_EQ(data->LoadHelpCount(), 0);
    EXPECT_TRUE(data->LoadVibrationStatus());
}

TEST_F(DataManagerTest, ASecondDataManagerRemovesItself) {
    Catalogue({1});
    DataManager* first = StartDataManager(Method::KEY_VALUE_STORE);
    Okavel::GameObject::Create("Other")->AddComponent<DataManager>();
    engine->Step(1.0 / 60);
    EXPECT_EQ(DataManager::instance, first);
    EXPECT_EQ(engine->Find("Other"), nullptr);
}

TEST(MissionData, ACopyHasItsOwnListOfTheSameLevels) {
    const MissionDataList list = SampleProgress(1, 2);
    MissionData copy = *list[0];
    copy.levelsData.clear();
    EXPECT_EQ(list[0]->levelsData.size(), 2u);
    MissionData again = *list[0];
    EXPECT_EQ(again.levelsData[0], list[0]->levelsData[0]);
    Utility::LevelDataList shared = list[0]->levelsData;
    shared.push_back(nullptr);
    EXPECT_EQ(list[0]->levelsData.size(), 3u);
}

TEST(MissionData, LookupsStarsAndLastReachedLevel) {
    auto make = [](std::vector<bool> locks) {
        MissionData mission;
        for (size_t i = 0; i < locks.size(); ++i) {
            auto level = std::make_shared<LevelData>();
            level->ID = static_cast<int>(i) + 1;
            level->isLocked = locks[i];
            mission.levelsData.push_back(level);
        }
        return mission;
    };
    struct Case {
        std::vector<bool> locks;
        int expected; // ID, 0 for none
    };
    const Case cases[] = {
        {{false, true, true}, 1},
        {{false, false, true}, 2},
        {{false, false, false}, 3},
        {{true, true, true}, 0},
        {{false}, 1},
        {{}, 0},
    };
    for (const auto& c : cases) {
        const auto reached = make(c.locks).GetLastReachedLevel();
        EXPECT_EQ(reached ? reached->ID : 0, c.expected);
    }
    MissionData mission = make({false, false, false, false});
    const Stars stars[] = {Stars::THREE, Stars::ZERO, Stars::TWO, static_cast<Stars>(7)};
    for (size_t i = 0; i < 4; ++i)
        mission.levelsData[i]->starsNumber = stars[i];
    EXPECT_EQ(mission.GetStarsCount(), 5);
    EXPECT_EQ(mission.GetLevelDataById(0), nullptr);
    EXPECT_EQ(mission.GetLevelDataById(5), nullptr);
    EXPECT_EQ(mission.GetLevelDataById(4)->ID, 4);
    const MissionDataList list = SampleProgress(3, 1);
    EXPECT_EQ(DataManager::GetMissionDataById(0, list), nullptr);
    EXPECT_EQ(DataManager::GetMissionDataById(4, list), nullptr);
    EXPECT_EQ(DataManager::GetMissionDataById(3, list)->ID, 3);
}

} // namespace
} // namespace Brightwell::Quorrel::Testing

namespace Brightwell::Quorrel::Testing {
namespace {

// A file with a missing level record would otherwise hand screens a null level.
TEST_F(DataManagerTest, AStoredMissionWithAMissingLevelRecordStartsAfresh) {
    MissionDataList stored = SampleProgress(2, 3);
    stored[0]->levelsData[1] = nullptr;
    stored[1]->levelsData.resize(3);
    for (int l = 0; l < 3; ++l) {
        stored[1]->levelsData[l] = std::make_shared<LevelData>();
        stored[1]->levelsData[l]->ID = l + 1;
        stored[1]->levelsData[l]->starsNumber = Stars::ONE;
    }
    Utility::FileManager::SaveDataToBinaryFile(&stored, (folder.Path() / "Quorrel.bin").string());
    Catalogue({3, 3});
    DataManager* data = StartDataManager(Method::BINARY);
    EXPECT_TRUE(data->needsToSaveNewData);
    ASSERT_EQ(data->finalizedMissionsData[0]->levelsData.size(), 3u);
    for (const auto& level : data->finalizedMissionsData[0]->levelsData)
        ASSERT_NE(level, nullptr);
    EXPECT_EQ(data->finalizedMissionsData[1]->levelsData[2]->starsNumber, Stars::ONE);
}

} // namespace
} // namespace Brightwell::Quorrel::Testing
