#include "speech/native/Model.h"

#include "speech/native/VoskPINVOKE.h"

#include <mutex>

namespace Vosk {

namespace {

// libvosk reads a model's graphs through OpenFst, whose type registry is shared
// by the whole process and is not safe to fill from two threads at once; two
// language loads close together would otherwise build two models side by side.
void* LoadAlone(const std::string& modelPath) {
    static std::mutex loading;
    std::lock_guard lock(loading);
    return VoskPINVOKE::vosk_model_new(modelPath.c_str());
}

} // namespace

Model::Model(const std::string& modelPath) : _handle(LoadAlone(modelPath)) {}

void* Model::getCPtr(const Model* model) {
    if (!model) return nullptr;
    std::lock_guard lock(model->_releaseLock);
    return model->_handle;
}

void Model::Dispose() {
    std::lock_guard lock(_releaseLock);
    if (!_handle) return;
    VoskPINVOKE::vosk_model_free(_handle);
    _handle = nullptr;
}

} // namespace Vosk
