#pragma once
// What a capture device gives the microphone: names, rates, and the mono
// samples captured since the last read. The headless device captures in
// virtual time; the desktop one reads the sound card.
#include <cstddef>
#include <string>
#include <vector>

namespace Okavel {

class MicrophoneBackend {
public:
    virtual ~MicrophoneBackend() = default;
    virtual std::vector<std::string> Devices() = 0;
    // 0 to 0 means any rate.
    virtual void Caps(const std::string& device, int& minFreq, int& maxFreq) = 0;
    virtual bool Open(const std::string& device, int frequency) = 0;
    // Main thread; at most max samples, oldest first.
    virtual size_t Read(const std::string& device, float* out, size_t max) = 0;
    // Samples waiting to be read, and dropping the oldest of them.
    virtual size_t Available(const std::string& device) = 0;
    virtual void Skip(const std::string& device, size_t count) = 0;
    virtual void Close(const std::string& device) = 0;
    // Called once a frame with the frame's time, before the captured samples are read.
    virtual void Advance(double deltaSeconds) { (void)deltaSeconds; }
};

} // namespace Okavel
