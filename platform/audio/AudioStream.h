#pragma once
// A sound file decoded piece by piece (Ogg Vorbis, MP3, WAV and whatever else
// the FFmpeg build reads), converted to float samples at a chosen rate and
// channel count. Songs and book pages play through one of these instead of
// being decoded whole into memory; short sounds are read whole through it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Okavel {

class AudioStream {
public:
    struct Info {
        int channels = 0;
        int frequency = 0;
        double seconds = 0; // as the container states it; 0 when unknown
    };

    // Null with the reason in error. A rate or channel count of 0 keeps the file's own.
    static std::unique_ptr<AudioStream> Open(const std::filesystem::path& path, int frequency, int channels,
                                             std::string& error);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // The file's own format.
    const Info& source() const { return _source; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }

    // Up to frames interleaved frames in the output format; fewer only at the end.
    int Read(float* out, int frames);
    bool atEnd() const { return _ended && _pendingFrames() == 0; }
    // Continues from a time in seconds of the file.
    bool Seek(double seconds);
    // Set when the file turned out damaged midway; reading then ends.
    const std::string& error() const { return _error; }

private:
    struct Handles;
    AudioStream();
    bool DecodeMore();
    void Append(const unsigned char* const* input, int inputFrames);
    size_t _pendingFrames() const {
        return (_pending.size() - _pendingRead) / static_cast<size_t>(_channels);
    }

    std::unique_ptr<Handles> _h;
    Info _source;
    int _channels = 0;
    int _frequency = 0;
    int _streamIndex = -1;
    bool _ended = false;
    bool _flushed = false;
    long long _skipFrames = 0; // output frames to drop after a seek landed early
    double _seekTarget = -1;
    std::vector<float> _pending;
    size_t _pendingRead = 0;
    std::string _error;
};

} // namespace Okavel
