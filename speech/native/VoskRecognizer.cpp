#include "speech/native/VoskRecognizer.h"

#include "platform/core/Errors.h"
#include "speech/native/Model.h"
#include "speech/native/VoskPINVOKE.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Vosk {

namespace {
// libvosk dereferences the model without a check; a null model is a caller's fault
// and must not become a crash inside the library.
void* RequireModel(const Model& model) {
    void* handle = Model::getCPtr(&model);
    if (!handle) throw Okavel::ArgumentNullException("model: the model has no native handle");
    return handle;
}

// libvosk loops for ever at rates of a few hertz and aborts the process on
// negative, not-a-number or absurd ones; no microphone or file gives anything
// outside this range.
float RequireSampleRate(float sampleRate) {
    if (!std::isfinite(sampleRate) || sampleRate < VoskRecognizer::MinSampleRate ||
        sampleRate > VoskRecognizer::MaxSampleRate)
        throw Okavel::ArgumentOutOfRangeException("sampleRate: " + std::to_string(sampleRate) +
                                                  " Hz is not a rate between 8000 and 192000 Hz");
    return sampleRate;
}

// libvosk takes the grammar apart without checking it and crashes on an empty
// list, an object or broken JSON; only a list of phrases gets through.
const std::string& RequireGrammar(const std::string& grammar) {
    const auto parsed = nlohmann::json::parse(grammar, nullptr, false);
    if (parsed.is_discarded()) throw Okavel::ArgumentException("grammar: '" + grammar + "' is not JSON");
    if (!parsed.is_array() || parsed.empty())
        throw Okavel::ArgumentException("grammar: '" + grammar + "' is not a non-empty list of phrases");
    for (const auto& phrase : parsed)
        if (!phrase.is_string())
            throw Okavel::ArgumentException("grammar: '" + grammar + "' holds something other than phrases");
    return grammar;
}
} // namespace

VoskRecognizer::VoskRecognizer(const Model& model, float sampleRate)
    : _handle(VoskPINVOKE::vosk_recognizer_new(RequireModel(model), RequireSampleRate(sampleRate))) {}

VoskRecognizer::VoskRecognizer(const Model& model, float sampleRate, const std::string& grammar)
    : _handle(VoskPINVOKE::vosk_recognizer_new_grm(RequireModel(model), RequireSampleRate(sampleRate),
                                                   RequireGrammar(grammar).c_str())) {}

void* VoskRecognizer::Handle() const {
    if (!_handle) throw Okavel::InvalidOperationException("The recognizer has no native handle");
    return _handle;
}

void VoskRecognizer::SetMaxAlternatives(int max_alternatives) {
    VoskPINVOKE::vosk_recognizer_set_max_alternatives(Handle(), max_alternatives);
}

void VoskRecognizer::SetWords(bool words) {
    VoskPINVOKE::vosk_recognizer_set_words(Handle(), words ? 1 : 0);
}

// libvosk answers -1 when it could not take the samples (a rate its model cannot
// resample from, for one); that is a failure, not the end of an utterance.
bool VoskRecognizer::AcceptWaveform(const float* samples, int len) {
    const int accepted = VoskPINVOKE::vosk_recognizer_accept_waveform_f(Handle(), samples, len);
    if (accepted < 0)
        throw Okavel::InvalidOperationException("libvosk could not accept " + std::to_string(len) +
                                                " samples (it answered " + std::to_string(accepted) + ")");
    return accepted != 0;
}

bool VoskRecognizer::AcceptWaveform(const std::vector<float>& samples, int len) {
    if (len < 0 || std::size_t(len) > samples.size()) throw Okavel::ArgumentOutOfRangeException("len");
    return AcceptWaveform(samples.data(), len);
}

std::string VoskRecognizer::Result() {
    return VoskPINVOKE::PtrToStringUTF8(VoskPINVOKE::vosk_recognizer_result(Handle()));
}

std::string VoskRecognizer::PartialResult() {
    return VoskPINVOKE::PtrToStringUTF8(VoskPINVOKE::vosk_recognizer_partial_result(Handle()));
}

std::string VoskRecognizer::FinalResult() {
    return VoskPINVOKE::PtrToStringUTF8(VoskPINVOKE::vosk_recognizer_final_result(Handle()));
}

void VoskRecognizer::Dispose() {
    std::lock_guard lock(_releaseLock);
    if (!_handle) return;
    VoskPINVOKE::vosk_recognizer_free(_handle);
    _handle = nullptr;
}

} // namespace Vosk
