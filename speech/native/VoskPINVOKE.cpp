#include "speech/native/VoskPINVOKE.h"

#include "platform/core/Errors.h"

#include <dlfcn.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Vosk {

namespace {

enum Entry {
    ModelNew,
    ModelFree,
    RecognizerNew,
    RecognizerNewGrm,
    RecognizerFree,
    RecognizerSetMaxAlternatives,
    RecognizerSetWords,
    RecognizerAcceptWaveformF,
    RecognizerResult,
    RecognizerPartialResult,
    RecognizerFinalResult,
    EntryCount
};

constexpr std::array<const char*, EntryCount> EntryNames = {
    "vosk_model_new",
    "vosk_model_free",
    "vosk_recognizer_new",
    "vosk_recognizer_new_grm",
    "vosk_recognizer_free",
    "vosk_recognizer_set_max_alternatives",
    "vosk_recognizer_set_words",
    "vosk_recognizer_accept_waveform_f",
    "vosk_recognizer_result",
    "vosk_recognizer_partial_result",
    "vosk_recognizer_final_result",
};

// Entry points are read without the lock once resolved; the lock serialises only
// the first lookups and the library load.
struct Binding {
    std::mutex mutex;
    std::string configuredPath;
    void* library = nullptr;
    std::string loadedFrom;
    std::array<std::atomic<void*>, EntryCount> entries{};
};

Binding& TheBinding() {
    static Binding binding;
    return binding;
}

std::string InstalledLibraryPath() {
#ifdef OKAVEL_VOSK_INSTALLED_LIBRARY
    return OKAVEL_VOSK_INSTALLED_LIBRARY;
#else
    return {};
#endif
}

std::string CandidateLibraryPath(const Binding& binding) {
    if (!binding.configuredPath.empty()) return binding.configuredPath;
    if (const char* fromEnvironment = std::getenv("OKAVEL_VOSK_LIBRARY"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return {};
}

void* LoadLibrary(Binding& binding) {
    if (binding.library) return binding.library;
    std::string path = CandidateLibraryPath(binding);
    std::string failures;
    auto tryOpen = [&](const std::string& candidate) -> bool {
        dlerror();
        binding.library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (binding.library) {
            binding.loadedFrom = candidate;
            return true;
        }
        const char* why = dlerror();
        failures += "; " + candidate + ": " + (why ? why : "unknown error");
        return false;
    };
    if (!path.empty()) {
        // An explicit choice is never silently replaced by another copy.
        if (tryOpen(path)) return binding.library;
    } else {
        std::string installed = InstalledLibraryPath();
        if (!installed.empty() && tryOpen(installed)) return binding.library;
        if (tryOpen("libvosk.so")) return binding.library;
    }
    throw Okavel::DllNotFoundException("Unable to load libvosk" + failures);
}

void* Resolve(Entry entry) {
    Binding& binding = TheBinding();
    void* function = binding.entries[entry].load(std::memory_order_acquire);
    if (function) return function;
    std::lock_guard lock(binding.mutex);
    function = binding.entries[entry].load(std::memory_order_relaxed);
    if (function) return function;
    void* library = LoadLibrary(binding);
    dlerror();
    function = dlsym(library, EntryNames[entry]);
    if (!function)
        throw Okavel::EntryPointNotFoundException(std::string("Unable to find an entry point named '") +
                                                  EntryNames[entry] + "' in libvosk (" + binding.loadedFrom +
                                                  ")");
    binding.entries[entry].store(function, std::memory_order_release);
    return function;
}

template <typename Signature> Signature* Function(Entry entry) {
    return reinterpret_cast<Signature*>(Resolve(entry));
}

} // namespace

void VoskPINVOKE::SetLibraryPath(std::string path) {
    Binding& binding = TheBinding();
    std::lock_guard lock(binding.mutex);
    binding.configuredPath = std::move(path);
    // The previous library stays mapped: results or handles from it may still be
    // alive, and unloading code that is in use would be worse than a small leak.
    binding.library = nullptr;
    binding.loadedFrom.clear();
    for (auto& entry : binding.entries)
        entry.store(nullptr, std::memory_order_release);
}

std::string VoskPINVOKE::LibraryPath() {
    Binding& binding = TheBinding();
    std::lock_guard lock(binding.mutex);
    if (!binding.loadedFrom.empty()) return binding.loadedFrom;
    std::string path = CandidateLibraryPath(binding);
    return path.empty() ? InstalledLibraryPath() : path;
}

void* VoskPINVOKE::vosk_model_new(const char* modelPath) {
    return Function<void*(const char*)>(ModelNew)(modelPath);
}

void VoskPINVOKE::vosk_model_free(void* model) {
    Function<void(void*)>(ModelFree)(model);
}

void* VoskPINVOKE::vosk_recognizer_new(void* model, float sampleRate) {
    return Function<void*(void*, float)>(RecognizerNew)(model, sampleRate);
}

void* VoskPINVOKE::vosk_recognizer_new_grm(void* model, float sampleRate, const char* grammar) {
    return Function<void*(void*, float, const char*)>(RecognizerNewGrm)(model, sampleRate, grammar);
}

void VoskPINVOKE::vosk_recognizer_free(void* recognizer) {
    Function<void(void*)>(RecognizerFree)(recognizer);
}

void VoskPINVOKE::vosk_recognizer_set_max_alternatives(void* recognizer, int maxAlternatives) {
    Function<void(void*, int)>(RecognizerSetMaxAlternatives)(recognizer, maxAlternatives);
}

void VoskPINVOKE::vosk_recognizer_set_words(void* recognizer, int words) {
    Function<void(void*, int)>(RecognizerSetWords)(recognizer, words);
}

int VoskPINVOKE::vosk_recognizer_accept_waveform_f(void* recognizer, const float* samples, int length) {
    return Function<int(void*, const float*, int)>(RecognizerAcceptWaveformF)(recognizer, samples, length);
}

const char* VoskPINVOKE::vosk_recognizer_result(void* recognizer) {
    return Function<const char*(void*)>(RecognizerResult)(recognizer);
}

const char* VoskPINVOKE::vosk_recognizer_partial_result(void* recognizer) {
    return Function<const char*(void*)>(RecognizerPartialResult)(recognizer);
}

const char* VoskPINVOKE::vosk_recognizer_final_result(void* recognizer) {
    return Function<const char*(void*)>(RecognizerFinalResult)(recognizer);
}

std::string VoskPINVOKE::PtrToStringUTF8(const char* text) {
    if (!text) return {};
    return std::string(text, std::strlen(text));
}

} // namespace Vosk
