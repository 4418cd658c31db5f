// okavel_wordmodel: trains the spoken-word model from synthesized speech and writes
// it for libvosk; `--help` says how.
#include "tools/voskmodel/ModelFiles.h"
#include "tools/wordmodel/ModelWriter.h"
#include "tools/wordmodel/Trainer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using namespace Okavel::WordModel;

// Goes to stdout for --help, and to stderr with exit code 2 for unusable arguments.
constexpr const char* Usage =
    R"(usage: okavel_wordmodel --out FOLDER [options]

Trains a small-vocabulary Mandarin model from speech that espeak-ng synthesizes
(voice cmn-latn-pinyin, many variants, speeds, pitches, loudness, silences and
noises) and writes it in the folder layout libvosk loads: am/final.mdl, conf/,
graph/ (look-ahead HCLr.fst + free word loop Gr.fst, words.txt with "[unk]",
phones/word_boundary.int), so that runtime grammars narrow what it hears.

  --out FOLDER          where the model goes (replaced as a whole)
  --vocabulary FILE     the word list (default: tools/wordmodel/vocabulary.txt);
                        one line per word: the word, then its tone-numbered pinyin
  --size demo|small     demo: the shipped model; small: a quick one for checks
  --seed N              the seed of every random choice (default 1); the same
                        seed, word list and size give the same model
  --threads N           synthesis threads (default 2); training is single-threaded
  --zip FILE            also zip the model into FILE ...
  --zip-folder PATH     ... with its files under PATH inside the archive
                        (default assets/speech/models/okavel-cmn-words)
  --key TEXT            skip the work when FOLDER was made with the same key
                        (the build passes a hash of the generator's inputs)
  --scratch FOLDER      for synthesized audio (default FOLDER.scratch, removed after)
  --help                this text
)";

// An empty path or key means the option was not given: no zip is made, the model is always
// rebuilt, and the scratch folder's name is derived from `out`.
struct Options {
    fs::path out, vocabulary = Vocabulary::DemoFile(), zip, scratch;
    std::string size = "demo", zipFolder = "assets/speech/models/okavel-cmn-words", key;
    uint32_t seed = 1;
    int threads = 2;
};

// Returns false for a missing value, an unknown flag, an unknown size or no --out. A number that
// cannot be converted makes std::stoul or std::stoi throw instead, so the caller has to handle
// both. --help ends parsing at once, before --out is required.
bool Parse(int argc, char** argv, Options& options, bool& help) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            help = true;
            return true;
        }
        // Every flag from here on takes a value, so one standing last is an error.
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (flag == "--out")
            options.out = value;
        else if (flag == "--vocabulary")
            options.vocabulary = value;
        else if (flag == "--size")
            options.size = value;
        else if (flag == "--seed")
            options.seed = uint32_t(std::stoul(value));
        else if (flag == "--threads")
            options.threads = std::stoi(value);
        else if (flag == "--zip")
            options.zip = value;
        else if (flag == "--zip-folder")
            options.zipFolder = value;
        else if (flag == "--key")
            options.key = value;
        else if (flag == "--scratch")
            options.scratch = value;
        else
            return false;
    }
    return !options.out.empty() && (options.size == "demo" || options.size == "small");
}

// The demo size uses the defaults of TrainingConfig. The small one has a narrower hidden layer and
// two entries in `epochs`, hence a single re-alignment instead of two.
TrainingConfig Config(const Options& options) {
    TrainingConfig config;
    config.seed = options.seed;
    config.threads = options.threads;
    if (options.size == "small") {
        config.corpus = {6, 40, 10};
        config.hidden = 64;
        config.epochs = {2, 2};
    }
    return config;
}

// A missing file gives an empty key. The caller compares only when its own key is non-empty, so a
// folder without a key file never counts as up to date.
std::string ReadKey(const fs::path& file) {
    std::ifstream in(file);
    std::string key;
    std::getline(in, key);
    return key;
}

} // namespace

// Exit codes: 0 when the model is made or already up to date, 2 for bad arguments, 1 when locking
// or building fails.
int main(int argc, char** argv) {
    Options options;
    bool help = false;
    try {
        if (!Parse(argc, argv, options, help)) {
            std::fputs(Usage, stderr);
            return 2;
        }
    } catch (const std::exception&) {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    // Build folders share the cache: one generator at a time trains into it, the
    // others wait and then find the model made.
    if (options.out.has_parent_path()) fs::create_directories(options.out.parent_path());
    // The lock file lies beside the output folder, since the folder itself is removed and replaced
    // below. O_CLOEXEC keeps programs started during the build from inheriting the descriptor and
    // holding the lock on. Nothing unlocks it explicitly: the system drops the lock when the
    // process ends.
    const int lock = ::open((options.out.string() + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        std::fprintf(stderr, "okavel_wordmodel: cannot lock %s.lock\n", options.out.c_str());
        return 1;
    }
    const fs::path keyFile = options.out / "okavel-wordmodel.key";
    // A requested zip that does not exist forces a rebuild even when the key matches.
    const bool zipReady = options.zip.empty() || fs::exists(options.zip);
    // The key must be read after the lock is held; read earlier, it would miss a model that
    // another process finished during the wait.
    if (!options.key.empty() && zipReady && ReadKey(keyFile) == options.key) {
        std::printf("okavel_wordmodel: %s is up to date\n", options.out.c_str());
        return 0;
    }
    try {
        // Taken after the lock, so the logged seconds leave out the time spent waiting for it.
        const auto started = std::chrono::steady_clock::now();
        auto log = [&](const std::string& line) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::fprintf(stderr, "okavel_wordmodel [%6.1f s] %s\n", seconds, line.c_str());
        };
        const auto vocabulary = Vocabulary::Load(options.vocabulary);
        const HmmLayout layout(vocabulary);
        log(std::to_string(vocabulary.Words().size()) + " words, " + std::to_string(layout.Pdfs()) + " pdfs");
        const fs::path scratch =
            options.scratch.empty() ? fs::path(options.out.string() + ".scratch") : options.scratch;
        const auto model = TrainAcousticModel(vocabulary, layout, Config(options), scratch, log);
        // Written beside the target first, so a failure leaves the old model whole.
        const fs::path partial = options.out.string() + ".partial";
        // `partial` is a sibling of the target because a rename cannot cross file systems.
        WriteModel(partial, vocabulary, layout, model, DecodingConfig{});
        // Written before the rename, so the key appears together with the finished model and never
        // in a half-written folder.
        if (!options.key.empty())
            Okavel::VoskModel::WriteText(partial / "okavel-wordmodel.key", options.key + "\n");
        // The old folder has to go first, as a rename cannot replace a directory that still has
        // files in it.
        fs::remove_all(options.out);
        fs::rename(partial, options.out);
        if (!options.zip.empty()) ZipModel(options.out, options.zip, options.zipFolder);
        // Only the derived scratch folder is deleted; one named by the user stays. After an
        // exception this line is not reached, and the audio is left behind.
        if (options.scratch.empty()) fs::remove_all(scratch);
        log("model written to " + options.out.string());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "okavel_wordmodel: %s\n", error.what());
        return 1;
    }
    return 0;
}
