#include "speech/native/VoskRecognizer.h"

#include "platform/core/Errors.h"
#include "speech/native/Model.h"
#include "speech/native/VoskPINVOKE.h"

namespace Vosk {

namespace {
// libvosk dereferences the model without a check; a null model is a caller's fault
// and must not become a crash inside the library.
void* RequireModel(const Model& model) {
    void* handle = Model::getCPtr(&model);
    if (!handle) throw Okavel::ArgumentNullException("model: the model has no native handle");
    return handle;
}
} // namespace

VoskRecognizer::VoskRecognizer(const Model& model, float sampleRate)
    : _handle(VoskPINVOKE::vosk_recognizer_new(RequireModel(model), sampleRate)) {}

VoskRecognizer::VoskRecognizer(const Model& model, float sampleRate, const std::string& grammar)
    : _handle(VoskPINVOKE::vosk_recognizer_new_grm(RequireModel(model), sampleRate, grammar.c_str())) {}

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

bool VoskRecognizer::AcceptWaveform(const float* samples, int len) {
    return VoskPINVOKE::vosk_recognizer_accept_waveform_f(Handle(), samples, len) != 0;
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
