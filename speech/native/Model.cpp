#include "speech/native/Model.h"

#include "speech/native/VoskPINVOKE.h"

namespace Vosk {

Model::Model(const std::string& modelPath) : _handle(VoskPINVOKE::vosk_model_new(modelPath.c_str())) {}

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
