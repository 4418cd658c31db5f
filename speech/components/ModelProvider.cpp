#include "speech/components/ModelProvider.h"

#include "speech/native/Model.h"

namespace Sprekto::Components {

OKAVEL_REGISTER(ModelProvider)

std::shared_ptr<Vosk::Model> ModelProvider::Model() const {
    std::lock_guard lock(_modelLock);
    return _model;
}

void ModelProvider::SetModel(std::shared_ptr<Vosk::Model> model) {
    std::lock_guard lock(_modelLock);
    _model = std::move(model);
}

std::shared_ptr<Vosk::Model> ModelProvider::CreateModel(const std::string& path) {
    try {
        auto model = std::make_shared<Vosk::Model>(path);
        if (!Vosk::Model::getCPtr(model.get())) return nullptr;
        return model;
    } catch (...) {
        // A missing libvosk or a folder it refuses: no model, and the recognizer says so.
        return nullptr;
    }
}

} // namespace Sprekto::Components
