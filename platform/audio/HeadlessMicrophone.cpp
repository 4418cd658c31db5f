#include "platform/audio/HeadlessMicrophone.h"

#include "platform/audio/Microphone.h"
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>

namespace Okavel {

std::shared_ptr<HeadlessMicrophone> HeadlessMicrophone::Install() {
    auto mic = std::make_shared<HeadlessMicrophone>();
    Microphone::SetBackend(mic);
    return mic;
}

HeadlessMicrophone::HeadlessMicrophone() = default;

void HeadlessMicrophone::SetDevices(std::vector<std::string> names) {
    _devices = std::move(names);
}

void HeadlessMicrophone::SetDeviceCaps(int minFreq, int maxFreq) {
    _minFreq = minFreq;
    _maxFreq = maxFreq;
}

void HeadlessMicrophone::SetSource(Signal signal) {
    _signal = std::move(signal);
    _clip = nullptr;
}

void HeadlessMicrophone::SetSource(std::shared_ptr<const AudioClip> clip, bool loop) {
    _clip = std::move(clip);
    _loop = loop;
    _signal = nullptr;
}

bool HeadlessMicrophone::SetSourceFile(const std::filesystem::path& wavFile, bool loop) {
    auto clip = WavFile::Read(wavFile);
    if (!clip) return false;
    SetSource(std::move(clip), loop);
    return true;
}

void HeadlessMicrophone::Caps(const std::string&, int& minFreq, int& maxFreq) {
    minFreq = _minFreq;
    maxFreq = _maxFreq;
}

bool HeadlessMicrophone::Open(const std::string& device, int frequency) {
    if (_busy || std::find(_devices.begin(), _devices.end(), device) == _devices.end()) return false;
    Capture capture;
    capture.frequency = frequency;
    _captures[device] = std::move(capture);
    return true;
}

void HeadlessMicrophone::Close(const std::string& device) {
    _captures.erase(device);
}

float HeadlessMicrophone::SampleAt(double seconds) const {
    if (_signal) return _signal(seconds);
    if (!_clip) return 0.0f;
    double frames = _clip->samples();
    double position = seconds * _clip->frequency();
    if (position >= frames) {
        if (!_loop) return 0.0f;
        position = std::fmod(position, frames);
    }
    auto i = static_cast<size_t>(position);
    int channels = _clip->channels();
    const float* frame = _clip->Samples().data() + i * static_cast<size_t>(channels);
    float sum = 0;
    for (int c = 0; c < channels; ++c)
        sum += frame[c];
    return sum / static_cast<float>(channels);
}

void HeadlessMicrophone::Advance(double deltaSeconds) {
    for (auto& [name, capture] : _captures) {
        capture.clock += deltaSeconds;
        capture.captured = std::llround(capture.clock * capture.frequency);
    }
}

size_t HeadlessMicrophone::Available(const std::string& device) {
    auto it = _captures.find(device);
    return it == _captures.end() ? 0 : static_cast<size_t>(it->second.captured - it->second.read);
}

void HeadlessMicrophone::Skip(const std::string& device, size_t count) {
    auto it = _captures.find(device);
    if (it == _captures.end()) return;
    auto& c = it->second;
    c.read += static_cast<long long>(std::min(count, static_cast<size_t>(c.captured - c.read)));
}

size_t HeadlessMicrophone::Read(const std::string& device, float* out, size_t max) {
    auto it = _captures.find(device);
    if (it == _captures.end()) return 0;
    auto& c = it->second;
    size_t n = std::min(max, static_cast<size_t>(c.captured - c.read));
    for (size_t i = 0; i < n; ++i)
        out[i] = SampleAt(static_cast<double>(c.read + static_cast<long long>(i)) / c.frequency);
    c.read += static_cast<long long>(n);
    return n;
}

} // namespace Okavel
