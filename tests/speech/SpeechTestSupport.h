#pragma once
// Shared by the speech tests: scratch folders in the build tree, the generated tone
// model, and the steering of the libvosk double.
#include <filesystem>
#include <string>
#include <vector>

namespace SpeechTest {

// A fresh, empty folder under the build directory, unique to this process.
std::filesystem::path ScratchFolder(const std::string& name);

// The tone model, generated once per process under a folder with a Chinese name so
// that paths cross the native boundary as UTF-8.
const std::filesystem::path& ToneModelFolder();
// The same model with a runtime graph, on which libvosk honours grammars.
const std::filesystem::path& GrammarToneModelFolder();

// Splits samples into blocks of `blockSize` (the last one may be shorter).
std::vector<std::vector<float>> Blocks(const std::vector<float>& samples, std::size_t blockSize);

// The double of libvosk built by the tests, loaded next to (never instead of) the
// binding's own handle on it, so both see the same state.
class FakeVosk {
public:
    static std::string LibraryPath();
    static std::string LibraryWithoutFinalResultPath();
    static void Reset();
    static void SetNumber(const char* key, long value);
    static long Number(const char* key);
    static void SetText(const char* key, const std::string& value);
    static std::string Text(const char* key);
};

} // namespace SpeechTest
