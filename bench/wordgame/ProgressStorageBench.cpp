// Saves and loads 100 missions x 100 levels by each storage method, beside the
// platform's own BinaryFormatter and XmlSerializer on Mono with the same records
// in the same run, and prints how many times faster ours is.
//
//   okavel_wordgame_progress_bench [rounds]
//
// The compared rows time the codec alone on both sides: our writers into a
// string and readers from the file's bytes, and the peer's Serialize and
// Deserialize on memory streams, inside one Mono process started before any
// timing (its start and JIT are not counted). The two sides take turns in
// batches of a few rounds, so that both are measured under the same load of a
// shared machine; each row prints the median of the batches. The file rows
// below are ours only: FileManager's real loads and atomic saves, which flush
// to the disk and rename, so they depend on the disk more than on the format.
#include "wordgame/game/RegisterTypes.h"
#include "tests/wordgame/MonoPeer.h"
#include "tests/wordgame/WordgameFixture.h"

#include "wordgame/utility/FileManager.h"
#include "wordgame/utility/NrbfReader.h"
#include "wordgame/utility/NrbfWriter.h"
#include "wordgame/utility/XmlMissionsReader.h"
#include "wordgame/utility/XmlMissionsWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace Brightwell::Quorrel;
using namespace Brightwell::Quorrel::Testing;

namespace {

constexpr int missions = 100;
constexpr int levels = 100;
constexpr int batchRounds = 5;

// The result of every round lands here, so no round can be optimised away.
size_t sink = 0;

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Milliseconds per round over `rounds` rounds.
double Time(int rounds, const std::function<size_t()>& action) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        sink += action();
    return Milliseconds(start) / rounds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The peer's bench mode, running for the whole run: asked for a row and a
// number of rounds, it answers with its milliseconds per round.
class MonoBench {
public:
    MonoBench(const MonoPeer& peer, int missionCount, int levelCount) {
        int toPeer[2], fromPeer[2];
        if (::pipe2(toPeer, O_CLOEXEC) != 0) return;
        if (::pipe2(fromPeer, O_CLOEXEC) != 0) {
            ::close(toPeer[0]);
            ::close(toPeer[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toPeer[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromPeer[1], 1);
        const std::string log = (peer.Folder() / "peer.log").string();
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        std::vector<std::string> words = {"mono", peer.Program().string(), "bench",
                                          std::to_string(missionCount), std::to_string(levelCount)};
        std::vector<char*> argv;
        for (auto& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const bool started = posix_spawnp(&_pid, "mono", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toPeer[0]);
        ::close(fromPeer[1]);
        _in = ::fdopen(toPeer[1], "w");
        _out = ::fdopen(fromPeer[0], "r");
        if (!started) _pid = 0;
        if (!started || !_in || !_out || ReadLine() != "ready") Stop();
    }
    ~MonoBench() { Stop(); }
    MonoBench(const MonoBench&) = delete;
    MonoBench& operator=(const MonoBench&) = delete;

    bool Running() const { return _pid != 0; }

    std::optional<double> Time(const char* row, int rounds) {
        if (!Running()) return std::nullopt;
        std::fprintf(_in, "%s %d\n", row, rounds);
        std::fflush(_in);
        const std::string answer = ReadLine();
        char* end = nullptr;
        const double ms = std::strtod(answer.c_str(), &end);
        if (answer.empty() || *end != '\0') {
            Stop();
            return std::nullopt;
        }
        return ms;
    }

private:
    std::string ReadLine() {
        std::string line;
        for (int c; _out && (c = std::fgetc(_out)) != EOF && c != '\n';)
            line += static_cast<char>(c);
        return line;
    }

    void Stop() {
        if (_in) std::fclose(_in); // end of input ends the peer
        if (_out) std::fclose(_out);
        _in = _out = nullptr;
        if (_pid != 0) {
            int status = 0;
            ::waitpid(_pid, &status, 0);
        }
        _pid = 0;
    }

    pid_t _pid = 0;
    std::FILE* _in = nullptr;
    std::FILE* _out = nullptr;
};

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

void Row(const char* name, double ours, std::optional<double> mono) {
    if (mono) {
        std::printf("%-28s ours %9.3f ms   mono %9.3f ms   %6.1fx faster\n", name, ours, *mono, *mono / ours);
    } else {
        std::printf("%-28s ours %9.3f ms\n", name, ours);
    }
    std::fflush(stdout);
}

// Ours and the peer's take turns, a batch each, for `rounds` rounds in all.
void ComparedRow(const char* name, const char* peerRow, int rounds, MonoBench* mono,
                 const std::function<size_t()>& ours) {
    sink += ours(); // warm-up; the peer warmed up before it said it was ready
    std::vector<double> oursTimes, monoTimes;
    for (int done = 0; done < rounds; done += batchRounds) {
        const int batch = std::min(batchRounds, rounds - done);
        if (mono) {
            if (auto ms = mono->Time(peerRow, batch)) monoTimes.push_back(*ms);
        }
        oursTimes.push_back(Time(batch, ours));
    }
    Row(name, Median(oursTimes), monoTimes.empty() ? std::nullopt : std::optional(Median(monoTimes)));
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
    return Milliseconds(start);
}

} // namespace

int main(int argc, char** argv) {
    Brightwell::Quorrel::Game::RegisterTypes();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    ::signal(SIGPIPE, SIG_IGN); // a peer that dies mid-run ends its rows, not the bench
    TemporaryFolder folder;
    Okavel::Device::SetCurrent(std::make_unique<Okavel::HeadlessDevice>(folder.Path()));
    const MissionDataList records = BenchRecords();
    const std::string binBytes = Utility::NrbfWriter::Write(records);
    const std::string xmlBytes = Utility::XmlMissionsWriter::Write(records);
    const auto bin = folder.Path() / "ours.bin";
    const auto xml = folder.Path() / "ours.xml";

    std::optional<MonoBench> mono;
    MonoPeer& peer = MonoPeer::Get();
    if (peer.Available()) {
        mono.emplace(peer, missions, levels);
        if (!mono->Running()) {
            std::printf("The Mono peer did not start; see %s\n", (peer.Folder() / "peer.log").c_str());
            mono.reset();
        }
    } else {
        std::printf("Mono is not available (%s); printing our times only\n", peer.Reason().c_str());
    }
    MonoBench* compared = mono ? &*mono : nullptr;

    std::printf("%d missions x %d levels, %d rounds each, median of batches of %d\n", missions, levels,
                rounds, batchRounds);
    ComparedRow("binary save", "binary-save", rounds, compared,
                [&] { return Utility::NrbfWriter::Write(records).size(); });
    ComparedRow("binary load", "binary-load", rounds, compared,
                [&] { return Utility::NrbfReader::Read(binBytes).size(); });
    ComparedRow("xml save", "xml-save", rounds, compared,
                [&] { return Utility::XmlMissionsWriter::Write(records).size(); });
    ComparedRow("xml load", "xml-load", rounds, compared,
                [&] { return Utility::XmlMissionsReader::Read(xmlBytes).size(); });
    mono.reset();

    ComparedRow("binary save (atomic, fsync)", "", rounds, nullptr,
                [&] { return size_t{Utility::FileManager::SaveDataToBinaryFile(&records, bin.string())}; });
    ComparedRow("binary load (file)", "", rounds, nullptr,
                [&] { return Utility::FileManager::LoadDataFromBinaryFile(bin.string())->size(); });
    ComparedRow("xml save (atomic, fsync)", "", rounds, nullptr,
                [&] { return size_t{Utility::FileManager::SaveDataToXMLFile(&records, xml.string())}; });
    ComparedRow("xml load (file)", "", rounds, nullptr,
                [&] { return Utility::FileManager::LoadDataFromXMLFile(xml.string())->size(); });

    const int kvRounds = std::max(1, rounds / 5);
    double kvSave = 0, kvLoad = 0;
    for (int i = 0; i < kvRounds; ++i)
        kvSave += KeyValueRound(folder, true);
    for (int i = 0; i < kvRounds; ++i)
        kvLoad += KeyValueRound(folder, false);
    Row("key-value save (all keys)", kvSave / kvRounds, std::nullopt);
    Row("key-value load", kvLoad / kvRounds, std::nullopt);
    Okavel::KeyValueStore::SetDefault(nullptr);
    Okavel::Device::SetCurrent(nullptr);
    return sink == 0; // never: every round returns records or bytes
}
