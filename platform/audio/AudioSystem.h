#pragma once
// The process's one software mixer. Sources start voices in it; it mixes them
// into the output format, applies each voice's gain, and keeps the latest
// output for scripts that read it back.
//
// Headless (every test): the frame clock drives it; each Step mixes exactly
// the frames the step's time covers, so positions and endings follow virtual
// time. Desktop: a sound device attaches and pulls Render from its own thread;
// the frame clock then only hands state over. Render takes one short lock
// (shared with the main thread's voice changes) and never allocates.
#include "platform/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Okavel {

// Per-frame work that must happen before the frame's sound is mixed.
class AudioClient {
public:
    virtual ~AudioClient() = default;
    virtual void BeforeMix(double deltaSeconds) = 0;
};

class AudioSystem {
public:
    using VoiceId = std::int64_t;
    static constexpr VoiceId noVoice = 0;
    static constexpr int maxVoices = 128;
    // Enough for the longest block scripts read back (65536 samples).
    static constexpr int historyFrames = 1 << 17;
    static constexpr int headlessSampleRate = 48000;
    static constexpr int headlessChannels = 2;

    static AudioSystem& Instance();

    int outputSampleRate() const { return _rate; }
    int outputChannels() const { return _channels; }
    // Seconds of output mixed so far.
    double dspTime() const;

    // The headless output format; stops every voice.
    void ConfigureHeadless(int sampleRate, int channels);
    void AttachDevice(int sampleRate, int channels);
    void DetachDevice();
    bool HasDevice() const { return _device; }

    // Mixes the next frames (interleaved in the output format). Device thread or headless clock.
    void Render(float* out, int frames);

    // A voice plays a clip from a frame position. noVoice (logged) when every voice is busy.
    VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, double startFrame, bool loop, float gain,
                       bool paused = false);
    void StopVoice(VoiceId id);
    void SetVoicePaused(VoiceId id, bool paused);
    void SetVoiceGain(VoiceId id, float gain);
    void SetVoiceLoop(VoiceId id, bool loop);
    void SeekVoice(VoiceId id, double frame);
    struct VoiceState {
        bool alive = false; // started and neither stopped nor at its end
        bool paused = false;
        double position = 0; // in the clip's frames
    };
    VoiceState GetVoiceState(VoiceId id) const;
    int ActiveVoiceCount() const;

    // A voice fed by the main thread with frames already in the output format
    // (decoded media). It plays silence while its queue is empty.
    VoiceId StartStreamVoice(int capacityFrames, float gain);
    // Frames accepted (the queue may be full).
    int QueueStream(VoiceId id, const float* interleaved, int frames);
    int QueuedStreamFrames(VoiceId id) const;
    void ClearStream(VoiceId id);

    // The latest count output samples of one channel, oldest first; zeros
    // before anything was mixed.
    void GetOutputData(float* samples, int count, int channel) const;
    // Appends (interleaved) every output frame mixed since the cursor and moves
    // the cursor to the latest; frames older than the history are lost. A
    // cursor of -1 starts at the latest frame, so a tap hears only what follows.
    int TakeOutputSince(long long& cursor, std::vector<float>& interleaved) const;

    void AddClient(AudioClient* client);
    void RemoveClient(AudioClient* client);

    // One frame of the clock: clients, then (headless) the frames dt covers.
    void Tick(double deltaSeconds);

private:
    struct Voice {
        std::uint32_t generation = 0;
        enum class State : std::uint8_t { Free, Playing, Finished } state = State::Free;
        bool paused = false;
        bool loop = false;
        bool stream = false;
        float gain = 1;
        const float* data = nullptr;
        int frames = 0;
        int channels = 1;
        double step = 1;
        double position = 0;
        std::vector<float> ring; // stream voices: frames in the output format
        size_t ringFrames = 0, ringRead = 0, ringCount = 0;
    };

    AudioSystem();
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    VoiceId Allocate(int& slot);
    void MixClip(Voice& v, float* out, int frames);
    void MixStream(Voice& v, float* out, int frames);
    void Reclaim();
    void Reset(int sampleRate, int channels);

    std::mutex& _mutex;
    std::array<Voice, maxVoices> _voices;
    std::array<std::shared_ptr<const AudioClip>, maxVoices> _keepAlive; // main thread only
    std::uint32_t _nextGeneration = 1;
    int _rate = headlessSampleRate;
    int _channels = headlessChannels;
    bool _device = false;
    std::vector<float> _history;
    long long _rendered = 0;
    long long _silentRun = 0;
    double _clock = 0;
    long long _clockBase = 0;
    std::vector<float> _scratch;
    std::vector<AudioClient*> _clients;
};

} // namespace Okavel
