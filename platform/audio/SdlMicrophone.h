#pragma once
// The desktop's capture devices. The device thread only copies samples into a
// lock-free ring; the main thread reads them once a frame.
#include "platform/audio/MicrophoneBackend.h"

#include <map>
#include <memory>

namespace Okavel {

class SdlMicrophone : public MicrophoneBackend {
public:
    // Makes the sound card's capture devices the process's microphone.
    static std::shared_ptr<SdlMicrophone> Install();

    SdlMicrophone();
    ~SdlMicrophone() override;

    std::vector<std::string> Devices() override;
    void Caps(const std::string& device, int& minFreq, int& maxFreq) override;
    bool Open(const std::string& device, int frequency) override;
    size_t Read(const std::string& device, float* out, size_t max) override;
    size_t Available(const std::string& device) override;
    void Skip(const std::string& device, size_t count) override;
    void Close(const std::string& device) override;

    struct Capture;

private:
    bool _ready = false;
    std::map<std::string, std::unique_ptr<Capture>> _captures;
};

} // namespace Okavel
