#include "platform/audio/SdlAudioOutput.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <fmt/format.h>

namespace Okavel {

namespace {

void Pull(void* userdata, Uint8* stream, int bytes) {
    auto channels = *static_cast<const int*>(userdata);
    int frames = bytes / static_cast<int>(sizeof(float)) / channels;
    auto* out = reinterpret_cast<float*>(stream);
    AudioSystem::Instance().Render(out, frames);
    // Mixer groups may lift the sum above full scale; the card must not wrap it.
    for (int i = 0; i < frames * channels; ++i)
        out[i] = out[i] > 1.0f ? 1.0f : (out[i] < -1.0f ? -1.0f : out[i]);
}

// The callback's copy of the channel count; it outlives every device.
int deviceChannels = 2;

} // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int preferredRate, int preferredChannels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(fmt::format("No sound output: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = preferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(preferredChannels);
    want.samples = 1024;
    want.callback = Pull;
    want.userdata = &deviceChannels;
    SDL_AudioSpec have{};
    // The mixer renders at whatever rate and channel count the card prefers.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        Log::Error(fmt::format("No sound output: {}", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    deviceChannels = have.channels;
    AudioSystem::Instance().AttachDevice(have.freq, have.channels);
    SDL_PauseAudioDevice(device, 0);
    Log::Info(fmt::format("Sound output at {} Hz, {} channels", have.freq, have.channels));
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device, have.freq, have.channels));
}

SdlAudioOutput::SdlAudioOutput(std::uint32_t device, int rate, int channels)
    : _device(device), _rate(rate), _channels(channels) {}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing waits for the callback to return, so the mixer is free afterwards.
    SDL_CloseAudioDevice(_device);
    AudioSystem::Instance().DetachDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace Okavel
