#pragma once
// A headless engine with a real key-value store and a persistent folder on
// disk, plus builders for catalogues and progress lists.
#include "wordgame/game/MissionsManager.h"
#include "wordgame/utility/DataManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/services/Device.h"
#include "platform/services/HeadlessDevice.h"
#include "platform/services/KeyValueStore.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Brightwell::Quorrel::Testing {

using Game::MissionsManager;
using Utility::DataManager;
using Utility::LevelData;
using Utility::MissionData;
using Utility::MissionDataList;

using Okavel::Testing::TemporaryFolder;

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A progress list with a little of everything: locks, every star value,
// finished and unfinished levels, a mission without levels.
inline MissionDataList SampleProgress(int missions, int levels) {
    MissionDataList list;
    for (int m = 1; m <= missions; ++m) {
        auto mission = std::make_shared<MissionData>();
        mission->ID = m;
        mission->isLocked = m > 2;
        const int count = m == 2 ? 0 : levels;
        for (int l = 1; l <= count; ++l) {
            auto level = std::make_shared<LevelData>();
            level->ID = l;
            level->isLocked = l > 3;
            level->starsNumber = static_cast<LevelData::StarsNumber>(l % 4);
            level->bestTries =
                l % 5 == 0 ? std::numeric_limits<float>::infinity() : static_cast<float>(l) + 0.5f * (l % 2);
            mission->levelsData.push_back(level);
        }
        list.push_back(mission);
    }
    return list;
}

// The text form the Mono peer reads and writes; floats as their bits.
inline std::string DumpRecords(const MissionDataList& list) {
    std::string out;
    for (const auto& m : list) {
        if (!m) {
            out += "N\n";
            continue;
        }
        out += "M " + std::to_string(m->ID) + " " + (m->isLocked ? "1" : "0") + "\n";
        for (const auto& l : m->levelsData) {
            if (!l) {
                out += "N\n";
                continue;
            }
            std::uint32_t bits;
            std::memcpy(&bits, &l->bestTries, sizeof bits);
            out += "L " + std::to_string(l->ID) + " " + (l->isLocked ? "1" : "0") + " " +
                   std::to_string(static_cast<int>(l->starsNumber)) + " " + std::to_string(bits) + "\n";
        }
    }
    return out;
}

// Engine, device folder and store for one test; the catalogue is built by the test.
class WordgameTest : public ::testing::Test {
protected:
    WordgameTest() {
        Okavel::Device::SetCurrent(std::make_unique<Okavel::HeadlessDevice>(folder.Path()));
        Okavel::KeyValueStore::SetDefault(
            std::make_unique<Okavel::KeyValueStore>(folder.Path() / "prefs.sqlite"));
    }
    ~WordgameTest() override {
        engine.reset();
        // Before the folder goes: the store's file lives in it.
        Okavel::ProcessState::Reset();
    }

    // A catalogue of missions with the given level counts, renumbered.
    MissionsManager* Catalogue(std::vector<int> levelCounts) {
        if (!catalogue)
            catalogue = Okavel::GameObject::Create("MissionsManager")->AddComponent<MissionsManager>();
        catalogue->missions.clear();
        for (int count : levelCounts) {
            MissionsManager::Mission mission;
            for (int l = 0; l < count; ++l) {
                MissionsManager::Mission::Level level;
                level.words.push_back({"CAT", nullptr, nullptr});
                mission.levels.push_back(level);
            }
            catalogue->missions.push_back(mission);
        }
        catalogue->Init();
        return catalogue;
    }

    // A DataManager whose start-up merge runs at the next frame.
    DataManager* StartDataManager(DataManager::SerilizationMethod method) {
        auto* data = Okavel::GameObject::Create("DataManager")->AddComponent<DataManager>();
        data->serilizationMethod = method;
        engine->Step(1.0 / 60);
        return data;
    }

    // Ends the run as the app does at exit, keeping the folder and store for the next.
    void Restart() {
        engine.reset();
        catalogue = nullptr;
        Okavel::KeyValueStore::SetDefault(
            std::make_unique<Okavel::KeyValueStore>(folder.Path() / "prefs.sqlite"));
        engine = std::make_unique<Okavel::Engine>();
    }

    Okavel::KeyValueStore& Store() { return Okavel::KeyValueStore::Default(); }

    // First, so that it resets before anything here is built.
    Okavel::ProcessState::Scope processState;
    TemporaryFolder folder;
    std::unique_ptr<Okavel::Engine> engine = std::make_unique<Okavel::Engine>();
    MissionsManager* catalogue = nullptr;
    Okavel::MemoryLogSink log;
};

} // namespace Brightwell::Quorrel::Testing
