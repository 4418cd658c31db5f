/*
 * Builds one progress record per mission and level of the catalogue, merges in what an earlier run
 * stored, and saves and resets the result. Start calls Init, which fills mMissionsData with fresh
 * records, loads serializedMissionsData and settles on finalizedMissionsData, where each mission
 * is either wholly stored or wholly fresh. The lists hold shared pointers, so one record can sit
 * in several of them and a change shows in all. Saving and loading branch on serilizationMethod,
 * while settings and counters go to the key-value store whatever the method. For that store,
 * saveAllKeyValues must be set before a save that has to cover more than the selected level and
 * its successors.
 */
#include "wordgame/utility/DataManager.h"

#include "platform/core/ProcessState.h"

#include "wordgame/game/MissionsManager.h"
#include "wordgame/utility/Base64.h"
#include "wordgame/utility/CommonUtil.h"
#include "wordgame/utility/FileManager.h"
#include "wordgame/utility/XmlMissionsWriter.h"

#include "platform/core/Log.h"
#include "platform/services/KeyValueStore.h"

#include <exception>

namespace Brightwell::Quorrel::Utility {

namespace {
// The switch is static and outlives any one DataManager, so the process-wide reset has to clear it
// separately from Awake.
[[maybe_unused]] const bool saveAllReset = Okavel::ProcessState::AddReset(
    Okavel::ProcessState::Stage::Users, "word game's save-all switch", [] { DataManager::saveAllKeyValues = false; });
} // namespace

using Game::MissionsManager;
using Okavel::Log;

namespace {

// Only logs. The value is kept because the callers leave the record's field unassigned.
void KeptFreshValue(const std::string& plainKey) {
    Log::Error("The stored value of " + plainKey + " is damaged; keeping the value of a fresh start");
}

// Turns the XML spelling of the infinities into the one CommonUtil::StringToFloat reads, so an
// infinite best-tries value survives a save and a load. Finite numbers pass through as FormatFloat
// wrote them.
std::string FloatText(float value) {
    std::string text = XmlMissionsWriter::FormatFloat(value);
    if (text == "INF") return "Infinity";
    if (text == "-INF") return "-Infinity";
    return text;
}

// Records are matched by position but reset and the levels screen go by their
// ID, so a record numbered otherwise than its place (or missing) would put
// progress on the wrong mission or level.
bool Usable(const std::shared_ptr<MissionData>& stored, const MissionData& fresh) {
    // The level counts must match exactly, so a mission that gained or lost a level since the save
    // is taken fresh as a whole.
    if (!stored || stored->ID != fresh.ID || stored->levelsData.size() != fresh.levelsData.size())
        return false;
    for (size_t i = 0; i < stored->levelsData.size(); ++i) {
        const auto& level = stored->levelsData[i];
        // Level IDs count from 1 without gaps: the record at index 2 must carry ID 3.
        if (!level || level->ID != static_cast<int>(i) + 1) return false;
    }
    return true;
}

} // namespace

void DataManager::Describe(Okavel::TypeBuilder<DataManager>& t) {
    t.Field("serilizationMethod", &DataManager::serilizationMethod);
    t.Field("fileName", &DataManager::fileName);
    t.Field("appPrefix", &DataManager::appPrefix);
    t.Field("missionPrefix", &DataManager::missionPrefix);
    t.Field("levelPrefix", &DataManager::levelPrefix);
    t.Field("seperator", &DataManager::seperator);
    t.Operation("Init", &DataManager::Init);
    t.Operation("ResetGameData", &DataManager::ResetGameData);
}

void DataManager::Awake() {
    // A second instance stops here, before it can clear the switch the first one may be relying
    // on.
    if (!ClaimInstance()) return;
    saveAllKeyValues = false;
}

// Start runs once every object of the first scene exists, so the catalogue is there.
void DataManager::Start() {
    // A duplicate that did not claim the instance must not load, and above all must not save over
    // the progress.
    if (IsInstance()) Init();
}

Okavel::KeyValueStore& DataManager::Store() const {
    return Okavel::KeyValueStore::Default();
}

// Every list is rebuilt from the catalogue and storage, so calling this again replaces
// finalizedMissionsData and drops changes that were not saved.
void DataManager::Init() {
    isNullOrEmpty = false;
    needsToSaveNewData = false;
    mMissionsData = LoadMissionsDataFromMissionsManager();
    // Without a catalogue there is nothing to match stored records against, so storage stays
    // untouched rather than being overwritten with an empty list.
    if (mMissionsData.empty()) return;
    std::optional<MissionDataList> loaded = LoadMissions();
    // A failed load and an empty one are treated alike: both lead to the fresh-start branch below.
    serializedMissionsData = loaded ? std::move(*loaded) : MissionDataList{};
    if (serializedMissionsData.empty()) {
        isNullOrEmpty = true;
        if (serilizationMethod == SerilizationMethod::KEY_VALUE_STORE) saveAllKeyValues = true;
        SaveMissions(&mMissionsData);
        // Copies the pointers, not the records, so progress made through finalizedMissionsData
        // also changes mMissionsData.
        finalizedMissionsData = mMissionsData;
        return;
    }
    finalizedMissionsData = GetFinalizedMissionsData();
    if (needsToSaveNewData) {
        // Fresh records can belong to any mission, and without the switch the key-value save would
        // write only those around the current selection.
        if (serilizationMethod == SerilizationMethod::KEY_VALUE_STORE) saveAllKeyValues = true;
        SaveMissions(&finalizedMissionsData);
    }
}

// Looks up by position, not by comparing IDs: with three missions, ID 3 gives index 2, while 0 and
// 4 give null. The record found may carry another ID, which is why GetFinalizedMissionsData passes
// it through Usable.
std::shared_ptr<MissionData> DataManager::GetMissionDataById(int ID, const MissionDataList& missionsData) {
    if (missionsData.empty() || ID < 1 || static_cast<size_t>(ID) > missionsData.size()) return nullptr;
    return missionsData[static_cast<size_t>(ID) - 1];
}

std::vector<std::shared_ptr<LevelData>>
DataManager::GetLevelData(const std::vector<Game::Mission::Level>* levels) {
    std::vector<std::shared_ptr<LevelData>> data;
    // A null level list gives a mission without levels, not an error.
    if (!levels) return data;
    data.reserve(levels->size());
    for (size_t i = 0; i < levels->size(); ++i) {
        auto level = std::make_shared<LevelData>();
        level->ID = static_cast<int>(i) + 1;
        // Only the first level starts open; ResetGameData restores the same state by testing for
        // ID 1.
        level->isLocked = i != 0;
        data.push_back(std::move(level));
    }
    return data;
}

MissionDataList DataManager::LoadMissionsDataFromMissionsManager() {
    MissionsManager* catalogue = MissionsManager::instance;
    if (!catalogue || catalogue->missions.empty()) {
        Log::Error("No Mission found in MissionsManager");
        return {};
    }
    MissionDataList missions;
    missions.reserve(catalogue->missions.size());
    for (const auto& mission : catalogue->missions) {
        auto data = std::make_shared<MissionData>();
        data->ID = mission.ID;
        // The size is the number of missions already added, so the first in the catalogue is open
        // and later ones are locked. ResetGameData goes by ID instead, so the two agree when the
        // first mission has ID 1 and no other does.
        data->isLocked = missions.size() != 0;
        data->levelsData = GetLevelData(&mission.levels);
        missions.push_back(std::move(data));
    }
    return missions;
}

// With the default name, the binary method gives Quorrel.bin and the XML method Quorrel.xml in the
// same folder, so the two never read each other's file.
std::string DataManager::GetFilePath() const {
    std::string path = FileManager::GetAndroidFileFolder() + "/" + fileName;
    if (serilizationMethod == SerilizationMethod::BINARY) path += ".bin";
    if (serilizationMethod == SerilizationMethod::XML) path += ".xml";
    return path;
}

bool DataManager::SaveMissions(const MissionDataList* list) {
    switch (serilizationMethod) {
    case SerilizationMethod::KEY_VALUE_STORE:
        return SaveMissionsToKeyValueStore(list);
    case SerilizationMethod::BINARY:
        return FileManager::SaveDataToBinaryFile(list, GetFilePath());
    case SerilizationMethod::XML:
        return FileManager::SaveDataToXMLFile(list, GetFilePath());
    }
    // Reached only if the field holds a number outside the enum; reporting failure keeps
    // ResetGameData from claiming success.
    return false;
}

std::optional<MissionDataList> DataManager::LoadMissions() {
    switch (serilizationMethod) {
    case SerilizationMethod::KEY_VALUE_STORE:
        return LoadMissionsFromKeyValueStore();
    case SerilizationMethod::BINARY:
        return FileManager::LoadDataFromBinaryFile(GetFilePath());
    case SerilizationMethod::XML:
        return FileManager::LoadDataFromXMLFile(GetFilePath());
    }
    return std::nullopt;
}

// Walks the catalogue's records, so the result has its missions in its order, and stored missions
// beyond them are dropped. With five missions in the catalogue and four usable stored ones, the
// fifth is fresh and needsToSaveNewData makes Init write all five.
MissionDataList DataManager::GetFinalizedMissionsData() {
    MissionDataList finalized;
    finalized.reserve(mMissionsData.size());
    for (const auto& fresh : mMissionsData) {
        auto stored = GetMissionDataById(fresh->ID, serializedMissionsData);
        if (Usable(stored, *fresh)) {
            finalized.push_back(std::move(stored));
        } else {
            finalized.push_back(fresh);
            needsToSaveNewData = true;
        }
    }
    return finalized;
}

// Changes the records in place, so holders of these pointers see the reset at once, even if the
// save then fails.
void DataManager::ResetGameData() {
    try {
        // Every mission is changed, so every one must be written, not just the selected one and
        // the next lock.
        if (serilizationMethod == SerilizationMethod::KEY_VALUE_STORE) saveAllKeyValues = true;
        for (const auto& mission : finalizedMissionsData) {
            if (!mission) continue;
            mission->isLocked = mission->ID != 1;
            for (const auto& level : mission->levelsData) {
                if (!level) continue;
                level->starsNumber = LevelData::StarsNumber::ZERO;
                level->isLocked = level->ID != 1;
            }
        }
        // The failing step has logged why; claiming success would hide that the
        // old progress is still what the next run loads.
        if (!SaveMissions(&finalizedMissionsData)) return;
        Log::Info("Data has been reset successfully");
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
}

// Overwrites the fresh records in place, value by value, so an absent or damaged value costs only
// itself and not the whole mission. The returned list points to the same records as mMissionsData,
// so Usable later compares each one with itself as long as mission IDs match their positions.
MissionDataList DataManager::LoadMissionsFromKeyValueStore() {
    Log::Info("Loading Data from Key-Value Store");
    for (const auto& mission : mMissionsData) {
        if (auto locked = LoadRecordValue(MissionKey(mission->ID) + "isLocked")) {
            mission->isLocked = CommonUtil::ZeroOneToTrueFalseBool(*locked);
        }
        for (const auto& level : mission->levelsData) {
            const std::string key = LevelKey(mission->ID, level->ID);
            if (auto locked = LoadRecordValue(key + "isLocked")) {
                level->isLocked = CommonUtil::ZeroOneToTrueFalseBool(*locked);
            }
            if (auto stars = LoadRecordValue(key + "starsNumber")) {
                level->starsNumber = CommonUtil::IntNumberToLevelStarsNumberEnum(*stars);
            }
            if (auto tries = LoadRecordValue(key + "bestTries")) {
                // LoadRecordValue has already refused text that does not decode; this catches text
                // that decodes but is no number, and bestTries then stays unchanged.
                if (!CommonUtil::TryStringToFloat(*tries, level->bestTries))
                    KeptFreshValue(key + "bestTries");
            }
        }
    }
    return mMissionsData;
}

// Writes only what play around the selection can have changed, unless saveAllKeyValues is set.
// With mission 2 and level 4 selected, it writes mission 2's lock, all of level 4, the lock of
// level 5 and the lock of mission 3. Changes to other records stay in memory only.
bool DataManager::SaveMissionsToKeyValueStore(const MissionDataList* list) {
    if (!list) return false;
    Log::Info("Saving Data to Key-Value Store");
    MissionsManager* catalogue = MissionsManager::instance;
    const int selectedMission = catalogue ? catalogue->selectedMissionID : -1;
    // Without a catalogue the selection is -1, so the successor test looks for level 0, which does
    // not exist because levels count from 1.
    const int selectedLevel = catalogue ? catalogue->selectedLevelID : -1;
    for (const auto& mission : *list) {
        if (!mission) continue;
        if (saveAllKeyValues || mission->ID == selectedMission) {
            SavePPMissionLockedData(mission->ID, mission->isLocked);
            for (const auto& level : mission->levelsData) {
                if (!level) continue;
                if (saveAllKeyValues || level->ID == selectedLevel) {
                    SavePPLevelLockedData(mission->ID, level->ID, level->isLocked);
                    SavePPLevelStarsNumberData(mission->ID, level->ID, level->starsNumber);
                    SavePPLevelBestTriesData(mission->ID, level->ID, level->bestTries);
                } else if (level->ID == selectedLevel + 1) {
                    // The next level may just have been unlocked, so its lock is stored although
                    // it is not the selected one.
                    SavePPLevelLockedData(mission->ID, level->ID, level->isLocked);
                }
            }
        } else if (mission->ID == selectedMission + 1) {
            // The next mission's levels need no writing here: its first level is open in a fresh
            // record anyway.
            SavePPMissionLockedData(mission->ID, mission->isLocked);
        }
    }
    // One commit covers the whole batch, as the per-record saves above only hand values to the
    // store.
    return CommitStore("progress");
}

// Keys and values.

std::string DataManager::MissionKey(int missionID) const {
    // With the default prefixes, mission 2 gives "QuorrelMission2_", and LevelKey extends it for
    // level 4 to "QuorrelMission2_Level4_". Changing a prefix or the separator makes earlier
    // progress unreachable, since the old keys are no longer asked for.
    return appPrefix + missionPrefix + std::to_string(missionID) + seperator;
}

std::string DataManager::LevelKey(int missionID, int levelID) const {
    return MissionKey(missionID) + levelPrefix + std::to_string(levelID) + seperator;
}

// The ending must stay the same as the one LoadMissionsFromKeyValueStore appends to the plain key;
// otherwise saved values would look absent at the next start. The same holds for the three level
// keys below.
std::string DataManager::GetPPMissionLockedStrKey(int missionID) const {
    return Base64::Encrypt(MissionKey(missionID) + "isLocked");
}
std::string DataManager::GetPPLevelLockedStrKey(int missionID, int levelID) const {
    return Base64::Encrypt(LevelKey(missionID, levelID) + "isLocked");
}
std::string DataManager::GetPPLevelStarsNumberStrKey(int missionID, int levelID) const {
    return Base64::Encrypt(LevelKey(missionID, levelID) + "starsNumber");
}
std::string DataManager::GetPPLevelBestTriesStrKey(int missionID, int levelID) const {
    return Base64::Encrypt(LevelKey(missionID, levelID) + "bestTries");
}
std::string DataManager::GetMusicMuteStrKey() const {
    return Base64::Encrypt(appPrefix + seperator + "MusicMute");
}
std::string DataManager::GetSFXMuteStrKey() const {
    return Base64::Encrypt(appPrefix + seperator + "SFXMute");
}
std::string DataManager::GetLevelsCompletedStrKey() const {
    return Base64::Encrypt(appPrefix + seperator + "LevelsCompleted");
}
std::string DataManager::GetVibrationStrKey() const {
    return Base64::Encrypt(appPrefix + seperator + "VibrationStatus");
}
std::string DataManager::GetBoosterCountStrKey(const std::string& storedName, bool joinedBySeparator) const {
    // With the defaults, "HelpCount" becomes "Quorrel_HelpCount" with the separator and
    // "Quorrel-HelpCount" without it, which are two unrelated entries once scrambled.
    return Base64::Encrypt(appPrefix + (joinedBySeparator ? seperator : std::string("-")) + storedName);
}
std::string DataManager::GetHelpCountStrKey() const {
    return GetBoosterCountStrKey("HelpCount", true);
}
// These two were always joined with a hyphen; stores depend on it.
std::string DataManager::GetLivesIncrementCountStrKey() const {
    return GetBoosterCountStrKey("LivesIncrementCount", false);
}
std::string DataManager::GetTimeIncrementCountStrKey() const {
    return GetBoosterCountStrKey("TimeIncrementCount", false);
}

// Expects a key that is already scrambled and scrambles only the value. Nothing is committed here,
// so the caller must follow with CommitStore.
void DataManager::SaveValue(const std::string& key, const std::string& plainValue) {
    Store().SetString(key, Base64::Encrypt(plainValue));
}

std::optional<std::string> DataManager::LoadValue(const std::string& key) {
    // Asking for the key first lets callers tell an absent value from a stored one and choose
    // their own default.
    if (!Store().HasKey(key)) return std::nullopt;
    return Base64::Decrypt(Store().GetString(key));
}

void DataManager::SaveSetting(const std::string& key, const std::string& plainValue) {
    SaveValue(key, plainValue);
    // Settings are committed one by one as they change. The result can be dropped because
    // CommitStore logs a failure itself.
    CommitStore("setting");
}

bool DataManager::CommitStore(const char* what) {
    if (Store().Save()) return true;
    // The store keeps the values pending, so the next save tries them again.
    Log::Error(std::string("Could not save the ") + what +
               " to the Key-Value Store; it stays pending for the next save");
    return false;
}

// A damaged text must not become progress: an empty "locked" text would read
// as locked (mission 1 locks the whole game) and empty best tries as 0 (a
// level nobody can beat), so the fresh record keeps its value instead.
std::optional<std::string> DataManager::LoadRecordValue(const std::string& plainKey) {
    // Takes the plain key, unlike LoadValue, so that the log message can name the damaged value
    // readably.
    const std::string key = Base64::Encrypt(plainKey);
    if (!Store().HasKey(key)) return std::nullopt;
    auto value = Base64::TryDecrypt(Store().GetString(key));
    if (!value) KeptFreshValue(plainKey);
    return value;
}

// Any stored text but "0" counts as true, so a stored 7 reads the same as a stored 1.
bool DataManager::LoadFlag(const std::string& key, bool whenAbsent) {
    const auto value = LoadValue(key);
    return value ? CommonUtil::ZeroOneToTrueFalseBool(*value) : whenAbsent;
}

// Returns -1 for a counter that was never stored, which callers can tell from one that has run
// down to 0.
int DataManager::LoadCount(const std::string& key) {
    const auto value = LoadValue(key);
    return value ? CommonUtil::StringToInt(*value) : -1;
}

void DataManager::SavePPMissionLockedData(int missionID, bool isLocked) {
    SaveValue(GetPPMissionLockedStrKey(missionID), isLocked ? "1" : "0");
}
void DataManager::SavePPLevelLockedData(int missionID, int levelID, bool isLocked) {
    SaveValue(GetPPLevelLockedStrKey(missionID, levelID), isLocked ? "1" : "0");
}
void DataManager::SavePPLevelStarsNumberData(int missionID, int levelID, LevelData::StarsNumber starsNumber) {
    SaveValue(GetPPLevelStarsNumberStrKey(missionID, levelID),
              std::to_string(CommonUtil::LevelStarsNumberEnumToIntNumber(starsNumber)));
}
void DataManager::SavePPLevelBestTriesData(int missionID, int levelID, float bestTries) {
    // FloatText rather than std::to_string, so that the text is one TryStringToFloat accepts again
    // on load, infinities included.
    SaveValue(GetPPLevelBestTriesStrKey(missionID, levelID), FloatText(bestTries));
}

// This and the three loaders below read the store directly and leave the records alone, so they
// can differ from finalizedMissionsData until the next save.
bool DataManager::LoadPPMissionLockedData(int missionID) {
    return CommonUtil::ZeroOneToTrueFalseBool(LoadValue(GetPPMissionLockedStrKey(missionID)).value_or(""));
}
bool DataManager::LoadPPLevelLockedData(int missionID, int levelID) {
    return CommonUtil::ZeroOneToTrueFalseBool(
        LoadValue(GetPPLevelLockedStrKey(missionID, levelID)).value_or(""));
}
LevelData::StarsNumber DataManager::LoadPPLevelStarsNumber(int missionID, int levelID) {
    return CommonUtil::IntNumberToLevelStarsNumberEnum(
        LoadValue(GetPPLevelStarsNumberStrKey(missionID, levelID)).value_or(""));
}
float DataManager::LoadPPLevelBestTries(int missionID, int levelID) {
    return CommonUtil::StringToFloat(LoadValue(GetPPLevelBestTriesStrKey(missionID, levelID)).value_or(""));
}

void DataManager::SaveMusicMuteValue(int value) {
    SaveSetting(GetMusicMuteStrKey(), std::to_string(value));
}
void DataManager::SaveSFXMuteValue(int value) {
    SaveSetting(GetSFXMuteStrKey(), std::to_string(value));
}
void DataManager::SaveLevelsCompletedValue(int value) {
    SaveSetting(GetLevelsCompletedStrKey(), std::to_string(value));
}
void DataManager::SaveVibrationStatus(bool value) {
    SaveSetting(GetVibrationStrKey(), value ? "1" : "0");
}
void DataManager::SaveLivesIncrementCount(int value) {
    SaveSetting(GetLivesIncrementCountStrKey(), std::to_string(value));
}
void DataManager::SaveHelpCount(int value) {
    SaveSetting(GetHelpCountStrKey(), std::to_string(value));
}
void DataManager::SaveTimeIncrementCount(int value) {
    SaveSetting(GetTimeIncrementCountStrKey(), std::to_string(value));
}

bool DataManager::LoadMusicMuteValue() {
    return LoadFlag(GetMusicMuteStrKey(), false);
}
bool DataManager::LoadSFXMuteValue() {
    return LoadFlag(GetSFXMuteStrKey(), false);
}
// The number saved comes back only as a flag: 0 gives false and any other count true.
bool DataManager::LoadLevelsCompletedValue() {
    return LoadFlag(GetLevelsCompletedStrKey(), false);
}
bool DataManager::LoadVibrationStatus() {
    // Vibration is on until the player has stored a choice, whereas both mute flags start as
    // false.
    return LoadFlag(GetVibrationStrKey(), true);
}
int DataManager::LoadLivesIncrementCount() {
    return LoadCount(GetLivesIncrementCountStrKey());
}
int DataManager::LoadHelpCount() {
    return LoadCount(GetHelpCountStrKey());
}
int DataManager::LoadTimeIncrementCount() {
    return LoadCount(GetTimeIncrementCountStrKey());
}
void DataManager::SaveBoosterCount(const std::string& storedName, bool joinedBySeparator, int value) {
    SaveSetting(GetBoosterCountStrKey(storedName, joinedBySeparator), std::to_string(value));
}
// The name and joinedBySeparator must be the same as when saving; with the other joiner the key
// differs and the count reads as -1, as if never stored.
int DataManager::LoadBoosterCount(const std::string& storedName, bool joinedBySeparator) {
    return LoadCount(GetBoosterCountStrKey(storedName, joinedBySeparator));
}

OKAVEL_REGISTER(DataManager)

} // namespace Brightwell::Quorrel::Utility
