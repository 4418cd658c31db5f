#pragma once
// A sound held in memory: interleaved float samples in -1..1. Lengths and
// offsets count sample frames (one value per channel), as scripts expect;
// GetData and SetData wrap around the clip's end, which is how a looping
// capture ring is read and written.
//
// A streamed clip holds no samples: it names a sound file that a source decodes
// while it plays (long songs and book pages), so only its length and format
// are in memory.
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace Okavel {

class AudioClip {
public:
    // A silent clip; a programming fault when a size is not positive.
    static std::shared_ptr<AudioClip> Create(const std::string& name, int lengthSamples, int channels,
                                             int frequency);
    // Takes decoded samples as they are (whole frames only).
    static std::shared_ptr<AudioClip> FromSamples(const std::string& name, std::vector<float> interleaved,
                                                  int channels, int frequency);

    // Opens a file for playing as it decodes; a programming fault when a size is not positive.
    static std::shared_ptr<AudioClip> Streamed(const std::string& name, std::filesystem::path file,
                                               int channels, int frequency, int lengthSamples);
    // Compressed sound files at least this long are streamed.
    static constexpr double streamFromSeconds = 20;

    std::string name;

    bool streamed() const { return !_file.empty(); }
    const std::filesystem::path& streamFile() const { return _file; }
    // What the clip keeps in memory, for the resource cache's budget.
    size_t MemoryBytes() const { return _data.size() * sizeof(float); }

    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    // Sample frames.
    int samples() const { return _samples; }
    // Seconds.
    float length() const { return static_cast<float>(_samples) / static_cast<float>(_frequency); }

    // Copies data.size() values starting at frame offsetSamples. False (and
    // logged) for an offset outside the clip or a streamed clip.
    bool GetData(std::span<float> data, int offsetSamples) const;
    bool SetData(std::span<const float> data, int offsetSamples);

    // The whole buffer. Readers on the main thread need no lock; the sound
    // device's thread reads it under SampleMutex(), which SetData also takes.
    const std::vector<float>& Samples() const { return _data; }

    // Guards sample memory that the sound device's thread reads.
    static std::mutex& SampleMutex();

private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);
    bool CheckAccess(const char* operation, int offsetSamples) const;
    std::vector<float> _data;
    std::filesystem::path _file;
    int _channels;
    int _frequency;
    int _samples;
};

} // namespace Okavel
