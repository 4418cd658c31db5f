#pragma once
// A microphone for machines without one: it "captures" a clip, a WAV file or a
// generated signal in virtual time, as many samples per frame as the frame's
// time covers at the rate the recording asked for. Tests configure it:
//   auto mic = HeadlessMicrophone::Install();
//   mic->SetSource([](double t) { return std::sin(t * 2 * pi * 440); });
// With no devices it behaves like a machine without a microphone.
#include "platform/audio/AudioClip.h"
#include "platform/audio/MicrophoneBackend.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace Okavel {

class HeadlessMicrophone : public MicrophoneBackend {
public:
    using Signal = std::function<float(double seconds)>;
    static constexpr const char* defaultDevice = "Headless Microphone";

    // Makes a fresh headless microphone the process's microphone.
    static std::shared_ptr<HeadlessMicrophone> Install();

    HeadlessMicrophone();

    void SetDevices(std::vector<std::string> names);
    void SetDeviceCaps(int minFreq, int maxFreq);
    // What every device hears from the start of its recording: a signal of
    // time, or a clip (mixed to mono, resampled; silence after its end unless looping).
    void SetSource(Signal signal);
    void SetSource(std::shared_ptr<const AudioClip> clip, bool loop = false);
    bool SetSourceFile(const std::filesystem::path& wavFile, bool loop = false);
    // Opening fails while set, as a device held by another program does.
    void SetBusy(bool busy) { _busy = busy; }

    std::vector<std::string> Devices() override { return _devices; }
    void Caps(const std::string& device, int& minFreq, int& maxFreq) override;
    bool Open(const std::string& device, int frequency) override;
    size_t Read(const std::string& device, float* out, size_t max) override;
    size_t Available(const std::string& device) override;
    void Skip(const std::string& device, size_t count) override;
    void Close(const std::string& device) override;
    void Advance(double deltaSeconds) override;

private:
    // Samples are made when read: captured is how many the clock has reached.
    struct Capture {
        int frequency = 0;
        double clock = 0;
        long long captured = 0;
        long long read = 0;
    };
    float SampleAt(double seconds) const;

    std::vector<std::string> _devices{defaultDevice};
    int _minFreq = 0, _maxFreq = 0;
    Signal _signal;
    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    bool _busy = false;
    std::map<std::string, Capture> _captures;
};

} // namespace Okavel
