#pragma once
// One loaded acoustic model. Shared by the model provider and every recognizer
// worker that builds recognizers on it (hold it in a std::shared_ptr); the native
// model is freed once, by Dispose or by the last holder.
#include <mutex>
#include <string>

namespace Vosk {

class Model {
public:
    // A folder libvosk rejects leaves the handle null, which callers treat as no model.
    explicit Model(const std::string& modelPath);
    // Without this a C string would pick the handle constructor below.
    explicit Model(const char* modelPath) : Model(std::string(modelPath ? modelPath : "")) {}
    // Takes ownership of a handle obtained elsewhere.
    explicit Model(void* handle) : _handle(handle) {}
    ~Model() { Dispose(); }
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    static void* getCPtr(const Model* model);
    void Dispose();

private:
    mutable std::mutex _releaseLock; // getCPtr reads the handle of const models too
    void* _handle = nullptr;
};

} // namespace Vosk
