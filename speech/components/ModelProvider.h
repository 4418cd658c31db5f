#pragma once
// Supplies the loaded model a recognizer works with. The model is written by a
// background task and read on the main thread when a recognition starts, so it
// is handed over under a lock.
#include "platform/core/Reflection.h"

#include <memory>
#include <mutex>
#include <string>

namespace Vosk {
class Model;
}

namespace Sprekto::Components {

class ModelProvider : public Okavel::Component {
    OKAVEL_COMPONENT(ModelProvider, Okavel::Component)
public:
    virtual std::shared_ptr<Vosk::Model> Model() const;
    virtual void SetModel(std::shared_ptr<Vosk::Model> model);

    // A model loaded from the folder, or null when libvosk does not accept it.
    static std::shared_ptr<Vosk::Model> CreateModel(const std::string& path);

private:
    mutable std::mutex _modelLock;
    std::shared_ptr<Vosk::Model> _model;
};

} // namespace Sprekto::Components
