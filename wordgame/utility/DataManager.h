#pragma once
// Owns the learner's progress and the game's settings and counters. At start-up
// it builds one record per mission and level of the catalogue, merges what an
// earlier run stored, and from then on every screen reads and changes the same
// records (finalizedMissionsData) before asking for a save. Progress goes to
// one of three places chosen per build; settings always go to the key-value
// store, every key and value scrambled with Base64.
#include "wordgame/game/Mission.h"
#include "wordgame/utility/MissionData.h"

#include "platform/core/Reflection.h"
#include "platform/core/Singleton.h"

#include <optional>
#include <string>
#include <vector>

namespace Okavel {
class KeyValueStore;
}

namespace Brightwell::Quorrel::Utility {

class DataManager : public Okavel::Singleton<DataManager, true> {
    OKAVEL_COMPONENT(DataManager, Okavel::Component)
public:
    using MissionData = Utility::MissionData;
    using LevelData = Utility::LevelData;
    enum class SerilizationMethod { KEY_VALUE_STORE = 0, BINARY = 1, XML = 2 };

    SerilizationMethod serilizationMethod = SerilizationMethod::KEY_VALUE_STORE;
    MissionDataList mMissionsData;
    MissionDataList serializedMissionsData;
    MissionDataList finalizedMissionsData;
    std::string fileName = "Quorrel";
    bool isNullOrEmpty = false;
    bool needsToSaveNewData = false;
    std::string appPrefix = "Quorrel";
    std::string missionPrefix = "Mission";
    std::string levelPrefix = "Level";
    std::string seperator = "_";
    static inline bool saveAllKeyValues = false;

    void Init();
    static std::shared_ptr<MissionData> GetMissionDataById(int ID, const MissionDataList& missionsData);
    static std::vector<std::shared_ptr<LevelData>>
    GetLevelData(const std::vector<Game::Mission::Level>* levels);
    MissionDataList LoadMissionsDataFromMissionsManager();
    std::string GetFilePath() const;
    // True when the records reached storage; a failure is already logged.
    bool SaveMissions(const MissionDataList* list);
    std::optional<MissionDataList> LoadMissions();
    MissionDataList GetFinalizedMissionsData();
    void ResetGameData();

    bool SaveMissionsToKeyValueStore(const MissionDataList* list);
    MissionDataList LoadMissionsFromKeyValueStore();

    // Per-record keys; these do not commit the store.
    void SavePPMissionLockedData(int missionID, bool isLocked);
    void SavePPLevelLockedData(int missionID, int levelID, bool isLocked);
    void SavePPLevelStarsNumberData(int missionID, int levelID, LevelData::StarsNumber starsNumber);
    void SavePPLevelBestTriesData(int missionID, int levelID, float bestTries);
    bool LoadPPMissionLockedData(int missionID);
    bool LoadPPLevelLockedData(int missionID, int levelID);
    LevelData::StarsNumber LoadPPLevelStarsNumber(int missionID, int levelID);
    float LoadPPLevelBestTries(int missionID, int levelID);

    // Scrambled keys.
    std::string GetPPMissionLockedStrKey(int missionID) const;
    std::string GetPPLevelLockedStrKey(int missionID, int levelID) const;
    std::string GetPPLevelStarsNumberStrKey(int missionID, int levelID) const;
    std::string GetPPLevelBestTriesStrKey(int missionID, int levelID) const;
    std::string GetMusicMuteStrKey() const;
    std::string GetSFXMuteStrKey() const;
    std::string GetLevelsCompletedStrKey() const;
    std::string GetVibrationStrKey() const;
    std::string GetHelpCountStrKey() const;
    std::string GetLivesIncrementCountStrKey() const;
    std::string GetTimeIncrementCountStrKey() const;

    // Settings and counters; every save commits the store.
    void SaveMusicMuteValue(int value);
    void SaveSFXMuteValue(int value);
    void SaveLevelsCompletedValue(int value);
    void SaveVibrationStatus(bool value);
    void SaveLivesIncrementCount(int value);
    void SaveHelpCount(int value);
    void SaveTimeIncrementCount(int value);
    bool LoadMusicMuteValue();
    bool LoadSFXMuteValue();
    bool LoadLevelsCompletedValue();
    bool LoadVibrationStatus();
    int LoadLivesIncrementCount();
    int LoadHelpCount();
    int LoadTimeIncrementCount();
    // A booster's count under its stored name, joined to the app prefix by the
    // separator or, for the two older counters, by a hyphen (stores depend on it).
    std::string GetBoosterCountStrKey(const std::string& storedName, bool joinedBySeparator) const;
    void SaveBoosterCount(const std::string& storedName, bool joinedBySeparator, int value);
    int LoadBoosterCount(const std::string& storedName, bool joinedBySeparator);

    static void Describe(Okavel::TypeBuilder<DataManager>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    Okavel::KeyValueStore& Store() const;
    void SaveValue(const std::string& key, const std::string& plainValue);
    // The unscrambled value, or nothing when the key is absent.
    std::optional<std::string> LoadValue(const std::string& key);
    // A progress value by its plain key; nothing when absent or damaged.
    std::optional<std::string> LoadRecordValue(const std::string& plainKey);
    void SaveSetting(const std::string& key, const std::string& plainValue);
    // Commits the store, logging what was not saved when the disk refused it.
    bool CommitStore(const char* what);
    bool LoadFlag(const std::string& key, bool whenAbsent);
    int LoadCount(const std::string& key);
    std::string MissionKey(int missionID) const;
    std::string LevelKey(int missionID, int levelID) const;
};

} // namespace Brightwell::Quorrel::Utility

OKAVEL_ENUM_NAMES(Brightwell::Quorrel::Utility::DataManager::SerilizationMethod,
                  {"KEY_VALUE_STORE",
                   Brightwell::Quorrel::Utility::DataManager::SerilizationMethod::KEY_VALUE_STORE},
                  {"BINARY", Brightwell::Quorrel::Utility::DataManager::SerilizationMethod::BINARY},
                  {"XML", Brightwell::Quorrel::Utility::DataManager::SerilizationMethod::XML})
