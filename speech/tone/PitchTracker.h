#pragma once
// Follows the pitch of one voice through a stream of samples (YIN: the cumulative
// mean normalised difference of each analysis window, its first dip under a
// threshold refined by a parabola). A frame is voiced when that dip is clear and
// the window loud enough; its pitch is then in Hz, otherwise 0.
#include <cstddef>
#include <vector>

namespace Sprekto::Tone {

struct PitchFrame {
    double time = 0;   // seconds from the first sample pushed, at the window's centre
    float hertz = 0;   // 0 when unvoiced
    float clarity = 0; // 1 - the dip's depth: near 1 for a clean periodic voice
    float level = 0;   // root mean square of the window, in the samples' own scale

    bool voiced() const { return hertz > 0; }
};

struct PitchTrackerSettings {
    int sampleRate = 16000;
    float minHertz = 60;  // a deep adult voice
    float maxHertz = 700; // a small child's squeal
    double hopSeconds = 0.01;
    double windowSeconds = 0.025;
    float threshold = 0.2F;     // YIN's absolute threshold on the normalised difference
    float voicedClarity = 0.6F; // below this the window is noise or breath
    float silenceLevel = 0.0F;  // windows quieter than this are unvoiced; 0 = relative to the loudest so far
};

class PitchTracker {
public:
    explicit PitchTracker(PitchTrackerSettings settings = {});

    // Appends samples and returns the frames that became complete.
    std::vector<PitchFrame> Push(const float* samples, std::size_t count);
    const std::vector<PitchFrame>& Frames() const { return _frames; }
    const PitchTrackerSettings& Settings() const { return _settings; }
    void Reset();

    // The whole of a recording at once.
    static std::vector<PitchFrame> Track(const std::vector<float>& samples,
                                         PitchTrackerSettings settings = {});

private:
    PitchFrame Analyse(std::size_t start);
    void ApplyLoudnessGate(std::vector<PitchFrame>& fresh);

    PitchTrackerSettings _settings;
    std::size_t _window, _hop, _minLag, _maxLag;
    std::vector<float> _buffer;   // samples not yet behind every pending window
    std::size_t _bufferStart = 0; // index of _buffer[0] in the stream
    std::size_t _nextFrame = 0;   // stream index of the next window's first sample
    std::vector<float> _difference;
    std::vector<PitchFrame> _frames;
    float _loudest = 0;
};

} // namespace Sprekto::Tone
