#pragma once
// The desktop's sound card. While open, its thread pulls the mixer's output
// and the frame clock no longer mixes; closing it returns to headless mixing.
#include <cstdint>
#include <memory>

namespace Okavel {

class SdlAudioOutput {
public:
    // Null (logged) when there is no sound device; the game then stays silent.
    static std::unique_ptr<SdlAudioOutput> Open(int preferredRate = 48000, int preferredChannels = 2);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    int sampleRate() const { return _rate; }
    int channels() const { return _channels; }

private:
    SdlAudioOutput(std::uint32_t device, int rate, int channels);
    std::uint32_t _device;
    int _rate;
    int _channels;
};

} // namespace Okavel
