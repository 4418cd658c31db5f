#include "platform/audio/AudioClip.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

namespace Okavel {

std::mutex& AudioClip::SampleMutex() {
    static std::mutex mutex;
    return mutex;
}

AudioClip::AudioClip(std::string n, std::vector<float> data, int channels, int frequency)
    : name(std::move(n)), _data(std::move(data)), _channels(channels), _frequency(frequency),
      _samples(static_cast<int>(_data.size() / static_cast<size_t>(channels))) {}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int lengthSamples, int channels,
                                             int frequency) {
    if (lengthSamples <= 0) throw ArgumentException("Length of created clip must be larger than 0");
    if (channels <= 0) throw ArgumentException("Number of channels in created clip must be greater than 0");
    if (frequency <= 0) throw ArgumentException("Frequency in created clip must be greater than 0");
    std::vector<float> data(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.0f);
    return std::shared_ptr<AudioClip>(new AudioClip(name, std::move(data), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(const std::string& name, std::vector<float> interleaved,
                                                  int channels, int frequency) {
    if (channels <= 0 || frequency <= 0) throw ArgumentException("a clip needs channels and a frequency");
    interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(channels));
    if (interleaved.empty()) throw ArgumentException("Length of created clip must be larger than 0");
    return std::shared_ptr<AudioClip>(new AudioClip(name, std::move(interleaved), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Streamed(const std::string& name, std::filesystem::path file,
                                               int channels, int frequency, int lengthSamples) {
    if (channels <= 0 || frequency <= 0 || lengthSamples <= 0)
        throw ArgumentException("a streamed clip needs channels, a frequency and a length");
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(name, {}, channels, frequency));
    clip->_file = std::move(file);
    clip->_samples = lengthSamples;
    return clip;
}

bool AudioClip::CheckAccess(const char* operation, int offsetSamples) const {
    if (streamed()) {
        Log::Error(fmt::format("AudioClip.{} on '{}': a streamed clip holds no samples", operation, name));
        return false;
    }
    if (offsetSamples < 0 || offsetSamples >= _samples) {
        Log::Error(fmt::format("AudioClip.{} on '{}': offset {} is outside the clip of {} samples", operation,
                               name, offsetSamples, _samples));
        return false;
    }
    return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (!CheckAccess("GetData", offsetSamples)) return false;
    size_t at = static_cast<size_t>(offsetSamples) * static_cast<size_t>(_channels);
    for (float& v : data) {
        v = _data[at];
        if (++at == _data.size()) at = 0;
    }
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (!CheckAccess("SetData", offsetSamples)) return false;
    std::lock_guard lock(SampleMutex());
    size_t at = static_cast<size_t>(offsetSamples) * static_cast<size_t>(_channels);
    for (float v : data) {
        _data[at] = v;
        if (++at == _data.size()) at = 0;
    }
    return true;
}

} // namespace Okavel
