// Saves and loads 100 missions x 100 levels by each storage method, beside the
// platform's own BinaryFormatter and XmlSerializer on Mono with the same records
// in the same run, and prints how many times faster ours is.
//
//   okavel_wordgame_progress_bench [rounds]
//
// "format" rows serialize and write a plain file (what Mono's rows do); the
// "atomic" rows are FileManager's real saves, which also flush to the disk and
// rename, so they depend on the disk more than on the format.
#include "tests/wordgame/MonoPeer.h"
#include "tests/wordgame/WordgameFixture.h"

#include "platform/core/AtomicFile.h"
#include "wordgame/utility/FileManager.h"
#include "wordgame/utility/NrbfReader.h"
#include "wordgame/utility/NrbfWriter.h"
#include "wordgame/utility/XmlMissionsReader.h"
#include "wordgame/utility/XmlMissionsWriter.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

using namespace Brightwell::Quorrel;
using namespace Brightwell::Quorrel::Testing;

namespace {

constexpr int missions = 100;
constexpr int levels = 100;

// Milliseconds per round, after one warm-up round.
double Time(int rounds, const std::function<void()>& action) {
    action();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
           rounds;
}

void PlainWrite(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same records the peer's bench builds.
MissionDataList BenchRecords() {
    MissionDataList list;
    for (int m = 1; m <= missions; ++m) {
        auto mission = std::make_shared<MissionData>();
        mission->ID = m;
        mission->isLocked = m != 1;
        for (int l = 1; l <= levels; ++l) {
            auto level = std::make_shared<LevelData>();
            level->ID = l;
            level->isLocked = l > 3;
            level->starsNumber = static_cast<LevelData::StarsNumber>(l % 4);
            level->bestTries = l % 5 == 0 ? std::numeric_limits<float>::infinity() : static_cast<float>(l);
            mission->levelsData.push_back(level);
        }
        list.push_back(mission);
    }
    return list;
}

void Row(const char* name, double ours, double mono) {
    if (mono > 0) {
        std::printf("%-28s ours %9.3f ms   mono %9.3f ms   %6.1fx faster\n", name, ours, mono, mono / ours);
    } else {
        std::printf("%-28s ours %9.3f ms\n", name, ours);
    }
}

double KeyValueRound(const TemporaryFolder& folder, bool save) {
    // A fresh engine, catalogue and store each time, as at start-up.
    Okavel::KeyValueStore::SetDefault(
        std::make_unique<Okavel::KeyValueStore>(folder.Path() / "prefs.sqlite"));
    Okavel::Engine engine;
    auto* catalogue = Okavel::GameObject::Create("MissionsManager")->AddComponent<MissionsManager>();
    catalogue->missions.assign(missions, MissionsManager::Mission{});
    for (auto& mission : catalogue->missions)
        mission.levels.assign(levels, MissionsManager::Mission::Level{});
    catalogue->Init();
    auto* data = Okavel::GameObject::Create("DataManager")->AddComponent<DataManager>();
    data->mMissionsData = data->LoadMissionsDataFromMissionsManager();
    const auto start = std::chrono::steady_clock::now();
    if (save) {
        DataManager::saveAllKeyValues = true;
        data->SaveMissionsToKeyValueStore(&data->mMissionsData);
    } else {
        data->LoadMissionsFromKeyValueStore();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    TemporaryFolder folder;
    Okavel::Device::SetCurrent(std::make_unique<Okavel::HeadlessDevice>(folder.Path()));
    const MissionDataList records = BenchRecords();
    const auto bin = folder.Path() / "ours.bin";
    const auto xml = folder.Path() / "ours.xml";

    std::map<std::string, double> mono;
    MonoPeer& peer = MonoPeer::Get();
    if (peer.Available()) {
        const auto output = folder.Path() / "mono-times.txt";
        if (peer.Run("bench " + std::to_string(missions) + " " + std::to_string(levels) + " " +
                     std::to_string(rounds) + " " + MonoPeer::Quote(folder.Path().string()) + " >" +
                     MonoPeer::Quote(output.string()))) {
            std::istringstream lines(ReadFile(output));
            std::string name;
            double ms;
            while (lines >> name >> ms)
                mono[name] = ms;
        }
    } else {
        std::printf("Mono is not available (%s); printing our times only\n", peer.Reason().c_str());
    }

    std::printf("%d missions x %d levels, %d rounds each\n", missions, levels, rounds);
    Row("binary save (format)", Time(rounds, [&] { PlainWrite(bin, Utility::NrbfWriter::Write(records)); }),
        mono["binary-save"]);
    Row("binary load", Time(rounds, [&] { Utility::FileManager::LoadDataFromBinaryFile(bin.string()); }),
        mono["binary-load"]);
    Row("xml save (format)",
        Time(rounds, [&] { PlainWrite(xml, Utility::XmlMissionsWriter::Write(records)); }), mono["xml-save"]);
    Row("xml load", Time(rounds, [&] { Utility::FileManager::LoadDataFromXMLFile(xml.string()); }),
        mono["xml-load"]);
    Row("binary save (atomic, fsync)",
        Time(rounds, [&] { Utility::FileManager::SaveDataToBinaryFile(&records, bin.string()); }), 0);
    Row("xml save (atomic, fsync)",
        Time(rounds, [&] { Utility::FileManager::SaveDataToXMLFile(&records, xml.string()); }), 0);

    const int kvRounds = std::max(1, rounds / 5);
    double kvSave = 0, kvLoad = 0;
    for (int i = 0; i < kvRounds; ++i)
        kvSave += KeyValueRound(folder, true);
    for (int i = 0; i < kvRounds; ++i)
        kvLoad += KeyValueRound(folder, false);
    Row("key-value save (all keys)", kvSave / kvRounds, 0);
    Row("key-value load", kvLoad / kvRounds, 0);
    Okavel::KeyValueStore::SetDefault(nullptr);
    Okavel::Device::SetCurrent(nullptr);
    return 0;
}
