/*
 * Follows the device's write position around a looping clip and turns the distance covered into
 * sample blocks. StartRecording checks the settings against the device, opens the clip and puts
 * the read position back to 0. From then on Update measures each frame how far the device has
 * moved past _lastPos, and Deliver copies, scales and sends that stretch. StopRecording and a lost
 * device both drop the clip and clear IsRecording, which Update tests before it touches the clip.
 */
#include "speech/components/MicrophoneRecorder.h"

#include "speech/utils/ArrayPool.h"

#include "platform/audio/Microphone.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

namespace Sprekto::Components {

OKAVEL_REGISTER(MicrophoneRecorder)

bool MicrophoneRecorder::StartRecording(const MicrophoneSettings& settings) {
    const auto devices = Okavel::Microphone::devices();
    if (settings.deviceIndex < 0 || settings.deviceIndex >= static_cast<int>(devices.size())) {
        Okavel::Log::Error(devices.empty()
                               ? std::string("MicrophoneRecorder: no microphone is connected")
                               : fmt::format("MicrophoneRecorder: there is no microphone number {} "
                                             "(the device has {})",
                                             settings.deviceIndex, devices.size()));
        return false;
    }
    if (settings.maxRecordingTime < 1 || settings.sampleRate <= 0) {
        Okavel::Log::Error(fmt::format("MicrophoneRecorder: cannot record {} s at {} Hz",
                                       settings.maxRecordingTime, settings.sampleRate));
        return false;
    }
    _deviceName = devices[static_cast<size_t>(settings.deviceIndex)];
    int minFreq = 0, maxFreq = 0;
    Okavel::Microphone::GetDeviceCaps(_deviceName, minFreq, maxFreq);
    // Limits of 0 and 0 are not taken as a range, so any positive rate passes here.
    if ((minFreq > 0 || maxFreq > 0) && (settings.sampleRate < minFreq || settings.sampleRate > maxFreq)) {
        Okavel::Log::Error(
            fmt::format("MicrophoneRecorder: the microphone '{}' cannot record at {} Hz (it takes {} "
                        "to {} Hz)",
                        _deviceName, settings.sampleRate, minFreq, maxFreq));
        return false;
    }
    _clip = Okavel::Microphone::Start(_deviceName, true, settings.maxRecordingTime, settings.sampleRate);
    if (!_clip) return false; // the platform has said why
    _clipSamplesLength = _clip->samples();
    _lastPos = 0;
    _pos = 0;
    // At 16000 Hz, 0.1 s gives 1600 samples, while 0.05 s gives 800 and is raised to 1024.
    _minSamplesNum =
        std::max(1024, static_cast<int>(settings.timeSensitivity * static_cast<float>(settings.sampleRate)));
    // A block no longer than the ring wraps past its end at most once, which the two reads in
    // Deliver rely on.
    _maxSamplesNum = std::min(65536, _clipSamplesLength);
    IsRecording = true;
    return true;
}

void MicrophoneRecorder::StopRecording() {
    if (!IsRecording) return;
    Okavel::Microphone::End(_deviceName);
    IsRecording = false;
    _clip.reset();
}

void MicrophoneRecorder::OnDestroy() {
    StopRecording();
}

void MicrophoneRecorder::Update() {
    if (!IsRecording) return;
    if (!Okavel::Microphone::IsRecording(_deviceName)) {
        Okavel::Log::Error(
            fmt::format("MicrophoneRecorder: the microphone '{}' stopped capturing", _deviceName));
        // The state is cleared before the callback, so captureLost already sees a stopped recorder
        // and the next Update returns early.
        IsRecording = false;
        _clip.reset();
        if (captureLost) captureLost();
        return;
    }
    _pos = Okavel::Microphone::GetPosition(_deviceName);
    if (!samplesReady) {
        _lastPos = _pos;
        return;
    }
    // Adding the ring length keeps the distance from going negative once the device has wrapped:
    // in a ring of 160000, going from 159000 to 1000 gives 2000.
    Deliver((_pos - _lastPos + _clipSamplesLength) % _clipSamplesLength);
}

void MicrophoneRecorder::Deliver(int available) {
    auto& pool = Utils::ArrayPool<float>::Shared();
    while (available > _minSamplesNum) {
        const int n = std::min(available, _maxSamplesNum);
        auto buffer = pool.Rent(n);
        // With 2000 samples to read from 159000 in a ring of 160000, the first read takes 1000 up
        // to the end and the second takes 1000 from offset 0.
        const int first = std::min(n, _clipSamplesLength - _lastPos);
        bool read = _clip->GetData(std::span<float>(buffer.data(), static_cast<size_t>(first)), _lastPos);
        if (read && first < n)
            read = _clip->GetData(std::span<float>(buffer.data() + first, static_cast<size_t>(n - first)), 0);
        if (!read)
            Okavel::Log::Error(
                "Cannot access microphone data. Make sure you are not using the microphone elsewhere in "
                "your project");
        SpeechSource::Scale(buffer, n);
        if (samplesReady) samplesReady(SamplesReadyEvent{buffer, n});
        pool.Return(std::move(buffer));
        _lastPos = (_lastPos + n) % _clipSamplesLength;
        available -= n;
    }
}

} // namespace Sprekto::Components
