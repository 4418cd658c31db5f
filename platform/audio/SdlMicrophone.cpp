#include "platform/audio/SdlMicrophone.h"

#include "platform/audio/Microphone.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <fmt/format.h>

#include <atomic>
#include <vector>

namespace Okavel {

namespace {
// A main thread that falls further behind than this loses what is captured
// until it reads again; what it had not read yet is kept.
constexpr double ringSeconds = 2.0;
} // namespace

struct SdlMicrophone::Capture {
    SDL_AudioDeviceID device = 0;
    std::vector<float> ring;
    // Single producer (device thread) and single consumer (main thread).
    std::atomic<size_t> written{0};
    std::atomic<size_t> read{0};

    void Push(const float* samples, size_t n) {
        size_t w = written.load(std::memory_order_relaxed);
        size_t r = read.load(std::memory_order_acquire);
        size_t room = ring.size() - (w - r);
        if (n > room) n = room; // the reader is late; what does not fit is dropped
        for (size_t i = 0; i < n; ++i)
            ring[(w + i) % ring.size()] = samples[i];
        written.store(w + n, std::memory_order_release);
    }
    size_t Waiting() const {
        return written.load(std::memory_order_acquire) - read.load(std::memory_order_relaxed);
    }
    void Drop(size_t n) {
        size_t r = read.load(std::memory_order_relaxed);
        read.store(r + std::min(n, written.load(std::memory_order_acquire) - r), std::memory_order_release);
    }
    size_t Pop(float* out, size_t max) {
        size_t r = read.load(std::memory_order_relaxed);
        size_t w = written.load(std::memory_order_acquire);
        size_t n = std::min(max, w - r);
        for (size_t i = 0; i < n; ++i)
            out[i] = ring[(r + i) % ring.size()];
        read.store(r + n, std::memory_order_release);
        return n;
    }
};

namespace {
void Captured(void* userdata, Uint8* stream, int bytes) {
    static_cast<SdlMicrophone::Capture*>(userdata)->Push(reinterpret_cast<const float*>(stream),
                                                         static_cast<size_t>(bytes) / sizeof(float));
}
} // namespace

std::shared_ptr<SdlMicrophone> SdlMicrophone::Install() {
    auto mic = std::make_shared<SdlMicrophone>();
    Microphone::SetBackend(mic);
    return mic;
}

SdlMicrophone::SdlMicrophone() {
    _ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!_ready) Log::Error(fmt::format("No microphone: {}", SDL_GetError()));
}

SdlMicrophone::~SdlMicrophone() {
    for (auto& [name, capture] : _captures)
        SDL_CloseAudioDevice(capture->device);
    _captures.clear();
    if (_ready) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::string> SdlMicrophone::Devices() {
    std::vector<std::string> names;
    if (!_ready) return names;
    int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 1)) names.emplace_back(name);
    return names;
}

void SdlMicrophone::Caps(const std::string&, int& minFreq, int& maxFreq) {
    // SDL converts to any rate asked for.
    minFreq = maxFreq = 0;
}

bool SdlMicrophone::Open(const std::string& device, int frequency) {
    if (!_ready) return false;
    Close(device);
    auto capture = std::make_unique<Capture>();
    capture->ring.assign(static_cast<size_t>(ringSeconds * frequency), 0.0f);
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = Captured;
    want.userdata = capture.get();
    SDL_AudioSpec have{};
    capture->device = SDL_OpenAudioDevice(device.c_str(), 1, &want, &have, 0);
    if (capture->device == 0) {
        Log::Error(fmt::format("Cannot open the microphone '{}': {}", device, SDL_GetError()));
        return false;
    }
    SDL_PauseAudioDevice(capture->device, 0);
    _captures[device] = std::move(capture);
    return true;
}

size_t SdlMicrophone::Read(const std::string& device, float* out, size_t max) {
    auto it = _captures.find(device);
    return it == _captures.end() ? 0 : it->second->Pop(out, max);
}

size_t SdlMicrophone::Available(const std::string& device) {
    auto it = _captures.find(device);
    return it == _captures.end() ? 0 : it->second->Waiting();
}

void SdlMicrophone::Skip(const std::string& device, size_t count) {
    auto it = _captures.find(device);
    if (it != _captures.end()) it->second->Drop(count);
}

void SdlMicrophone::Close(const std::string& device) {
    auto it = _captures.find(device);
    if (it == _captures.end()) return;
    // Closing waits for the callback, so the ring can go afterwards.
    SDL_CloseAudioDevice(it->second->device);
    _captures.erase(it);
}

} // namespace Okavel
