// Installing a model archive of about 50 MB with many files into the model library,
// against `unzip -o -q` of the same archive into an empty folder. Prints the ratio
// (install time / unzip time), and the same for unpacking alone: an installation
// also flushes every file to the disk before the index names it, which unzip does
// not. The goal is <= 0.2. The same archive is also installed as the app does it,
// as a shipped model of the package archive through the language model provider
// (unpack, flush, index, tag), whose goal is <= 0.3.
#include "BenchSupport.h"

#include "speech/components/LanguageModelProvider.h"
#include "speech/core/ModelRepository.h"
#include "speech/core/ZipModelSource.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/HeadlessDevice.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Model files are mostly weights: numbers that deflate only a little.
std::string WeightLikeBytes(std::mt19937& random, std::size_t size) {
    std::string bytes(size, '\0');
    std::uniform_int_distribution<int> small(0, 15);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char(i % 4 == 3 ? 0x3f : small(random) * 17);
    return bytes;
}

// Where the app's package archive keeps a shipped model.
const std::string ModelEntry = "assets/speech/models/big";

// Made once per build folder (it takes far longer than the rounds); a change to
// what it holds needs a new name.
fs::path MakeArchive(const fs::path& folder) {
    fs::path path = folder / "big-model-1.zip";
    if (fs::exists(path)) return path;
    const fs::path partial = folder / "big-model-1.zip.partial";
    int error = 0;
    zip_t* archive = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    std::deque<std::string> contents;
    std::mt19937 random(7);
    auto add = [&](const std::string& name, std::string bytes) {
        const std::string& kept = contents.emplace_back(std::move(bytes));
        zip_int64_t index =
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, kept.data(), kept.size(), 0), 0);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1); // quick to make
    };
    add(ModelEntry + "/am/final.mdl", WeightLikeBytes(random, 16 << 20));
    add(ModelEntry + "/conf/mfcc.conf", "--use-energy=false\n");
    add(ModelEntry + "/graph/HCLG.fst", WeightLikeBytes(random, 24 << 20));
    for (int i = 0; i < 800; ++i)
        add(ModelEntry + "/ivector/part" + std::to_string(i / 100) + "/block" + std::to_string(i) + ".bin",
            WeightLikeBytes(random, (48 << 10) + std::size_t(i) * 53));
    if (zip_close(archive) != 0) {
        std::fprintf(stderr, "cannot write %s\n", partial.c_str());
        std::exit(1);
    }
    fs::rename(partial, path);
    return path;
}

zip_int64_t CountEntries(const fs::path& zip) {
    int error = 0;
    zip_t* archive = zip_open(zip.c_str(), ZIP_RDONLY, &error);
    if (!archive) return -1;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    zip_discard(archive);
    return count;
}

double Unzip(const fs::path& zip, const fs::path& target) {
    fs::remove_all(target);
    fs::create_directories(target);
    const std::string command = "unzip -o -q '" + zip.string() + "' -d '" + target.string() + "'";
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "unzip failed\n");
        std::exit(1);
    }
    return SpeechBench::SecondsSince(start);
}

double Unpack(const fs::path& zip, const fs::path& target) {
    fs::remove_all(target);
    auto start = std::chrono::steady_clock::now();
    Sprekto::Core::ZipModelSource(zip.string(), ModelEntry).SaveTo(target.string());
    return SpeechBench::SecondsSince(start);
}

double Install(const fs::path& zip, const fs::path& library) {
    fs::remove_all(library);
    auto start = std::chrono::steady_clock::now();
    Sprekto::Core::ModelRepository repository(library.string());
    Sprekto::Core::ZipModelSource source(zip.string(), ModelEntry);
    repository.InstallModel(source);
    return SpeechBench::SecondsSince(start);
}

double ThroughTheProvider(const fs::path& zip, const fs::path& library) {
    fs::remove_all(library);
    Okavel::Device::SetCurrent(std::make_unique<Okavel::HeadlessDevice>(library, zip.parent_path()));
    Okavel::Engine engine;
    auto* provider =
        engine.CreateObject("Speech")->AddComponent<Sprekto::Components::LanguageModelProvider>();
    provider->packageArchive = zip.filename().string();
    provider->speechModels = {{Sprekto::Components::LanguageId::Chinese, "speech/models/big"}};
    auto start = std::chrono::steady_clock::now();
    provider->Initialize();
    // Unpacks, flushes, indexes and tags in one step under the library's lock.
    provider->InstallLanguageModel(Sprekto::Components::LanguageId::Chinese);
    return SpeechBench::SecondsSince(start);
}

// What the disk alone needs for an installed model's bytes: one file of that size
// written from memory and flushed, the least any durable install can take.
double WriteAndFlush(std::uintmax_t bytes, const fs::path& file) {
    const std::vector<char> block(std::size_t(4) << 20, '\x5a');
    auto start = std::chrono::steady_clock::now();
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        std::exit(1);
    }
    for (std::uintmax_t left = bytes; left > 0;) {
        const auto size = std::size_t(std::min<std::uintmax_t>(left, block.size()));
        if (::write(descriptor, block.data(), size) != static_cast<ssize_t>(size)) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            std::exit(1);
        }
        left -= size;
    }
    ::fsync(descriptor);
    ::close(descriptor);
    return SpeechBench::SecondsSince(start);
}

std::uintmax_t BytesUnder(const fs::path& folder) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) total += entry.file_size();
    return total;
}

} // namespace

int main() {
    const fs::path folder = SpeechBench::ScratchFolder("install");
    const fs::path cache = fs::path(OKAVEL_SPEECH_BENCH_DIR) / "speech-bench-cache";
    fs::create_directories(cache);
    const fs::path zip = MakeArchive(cache);
    double unzip = 1e9, install = 1e9, unpack = 1e9, provider = 1e9, disk = 1e9;
    std::uintmax_t unpackedBytes = 0;
    // Each step's output goes before the next step starts (untimed): its pages still
    // waiting for the disk would otherwise be written during, and charged to, the
    // next step's flushes.
    auto measure = [](double& best, double seconds, const fs::path& output) {
        best = std::min(best, seconds);
        fs::remove_all(output);
    };
    for (int round = 0; round < 5; ++round) {
        measure(unzip, Unzip(zip, folder / "unzipped"), folder / "unzipped");
        measure(install, Install(zip, folder / "library"), folder / "library");
        const double unpacked = Unpack(zip, folder / "unpacked");
        unpackedBytes = BytesUnder(folder / "unpacked");
        measure(unpack, unpacked, folder / "unpacked");
        measure(disk, WriteAndFlush(unpackedBytes, folder / "disk.bin"), folder / "disk.bin");
        measure(provider, ThroughTheProvider(zip, folder / "persistent"), folder / "persistent");
    }
    std::printf("archive: %.1f MB, %lld files\n", double(fs::file_size(zip)) / 1e6,
                static_cast<long long>(CountEntries(zip)));
    std::printf("unzip -o -q: %.4f s, InstallModel: %.4f s, SaveTo alone: %.4f s\n", unzip, install, unpack);
    std::printf("install ratio: %.4f (goal <= 0.2)\n", install / unzip);
    std::printf("unpack ratio: %.4f (without the flush to the disk)\n", unpack / unzip);
    std::printf("disk alone: %.4f s to write and flush the %.1f MB unpacked as one file, ratio %.4f\n", disk,
                double(unpackedBytes) / 1e6, disk / unzip);
    std::printf("language model provider (install + tag): %.4f s, ratio %.4f (goal <= 0.3)\n", provider,
                provider / unzip);
    // The install cannot beat the disk; what it adds on top of the durable write
    // of its bytes is what is ours to make small.
    std::printf("install against the disk alone: %.3f (goal <= 1.15)\n", install / disk);
    fs::remove_all(folder);
    return 0;
}
