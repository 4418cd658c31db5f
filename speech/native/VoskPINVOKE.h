#pragma once
// The table of libvosk's C entry points. Each one is looked up by name on its first
// call and cached for the life of the process, so that a machine without the library
// fails only where recognition is actually attempted, and with a message that says
// what was missing.
#include <string>

namespace Vosk {

class VoskPINVOKE {
public:
    // Where libvosk is looked for, first match wins: the path given here, the
    // OKAVEL_VOSK_LIBRARY environment variable, the copy the set-up script installs
    // next to the sources, then the system loader. Setting a path forgets every
    // entry point resolved so far; call it before recognition starts.
    static void SetLibraryPath(std::string path);
    static std::string LibraryPath();

    static void* vosk_model_new(const char* modelPath);
    static void vosk_model_free(void* model);
    static void* vosk_recognizer_new(void* model, float sampleRate);
    static void* vosk_recognizer_new_grm(void* model, float sampleRate, const char* grammar);
    static void vosk_recognizer_free(void* recognizer);
    static void vosk_recognizer_set_max_alternatives(void* recognizer, int maxAlternatives);
    static void vosk_recognizer_set_words(void* recognizer, int words);
    static int vosk_recognizer_accept_waveform_f(void* recognizer, const float* samples, int length);
    static const char* vosk_recognizer_result(void* recognizer);
    static const char* vosk_recognizer_partial_result(void* recognizer);
    static const char* vosk_recognizer_final_result(void* recognizer);

    // Native texts are owned by the recognizer; this copies them at once.
    static std::string PtrToStringUTF8(const char* text);
};

} // namespace Vosk
