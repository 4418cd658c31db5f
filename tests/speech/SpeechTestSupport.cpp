#include "SpeechTestSupport.h"

#include "tools/voskmodel/ToneModel.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace SpeechTest {

namespace fs = std::filesystem;

fs::path ScratchFolder(const std::string& name) {
    const char* binary = std::getenv("OKAVEL_BINARY_DIR");
    fs::path root = binary ? fs::path(binary) : fs::temp_directory_path();
    fs::path folder = root / "speech-test" / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

const fs::path& ToneModelFolder() {
    static const fs::path folder = [] {
        fs::path model = ScratchFolder("tone-model") / "模型";
        Okavel::VoskModel::GenerateToneModel(model);
        return model;
    }();
    return folder;
}

const fs::path& GrammarToneModelFolder() {
    static const fs::path folder = [] {
        fs::path model = ScratchFolder("grammar-tone-model") / "模型";
        Okavel::VoskModel::GenerateToneModel(model, Okavel::VoskModel::ToneGraph::Runtime);
        return model;
    }();
    return folder;
}

std::vector<std::vector<float>> Blocks(const std::vector<float>& samples, std::size_t blockSize) {
    std::vector<std::vector<float>> blocks;
    for (std::size_t at = 0; at < samples.size(); at += blockSize)
        blocks.emplace_back(samples.begin() + long(at),
                            samples.begin() + long(std::min(samples.size(), at + blockSize)));
    return blocks;
}

namespace {
void* Double() {
    static void* library = [] {
        void* handle = dlopen(FakeVosk::LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw std::runtime_error(std::string("cannot load the libvosk double: ") + dlerror());
        return handle;
    }();
    return library;
}

template <typename Signature> Signature* Control(const char* name) {
    void* function = dlsym(Double(), name);
    if (!function) throw std::runtime_error(std::string("the libvosk double lacks ") + name);
    return reinterpret_cast<Signature*>(function);
}
} // namespace

std::string FakeVosk::LibraryPath() {
    return OKAVEL_FAKE_VOSK;
}
std::string FakeVosk::LibraryWithoutFinalResultPath() {
    return OKAVEL_FAKE_VOSK_WITHOUT_FINAL_RESULT;
}
void FakeVosk::Reset() {
    Control<void()>("fake_vosk_reset")();
}
void FakeVosk::SetNumber(const char* key, long value) {
    Control<void(const char*, long)>("fake_vosk_set_number")(key, value);
}
long FakeVosk::Number(const char* key) {
    return Control<long(const char*)>("fake_vosk_number")(key);
}
void FakeVosk::SetText(const char* key, const std::string& value) {
    Control<void(const char*, const char*)>("fake_vosk_set_text")(key, value.c_str());
}
std::string FakeVosk::Text(const char* key) {
    auto text = Control<int(const char*, char*, int)>("fake_vosk_text");
    std::string buffer(std::size_t(text(key, nullptr, 0)) + 1, '\0');
    text(key, buffer.data(), int(buffer.size()));
    buffer.pop_back();
    return buffer;
}

} // namespace SpeechTest
