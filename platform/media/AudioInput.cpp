/*
 * Each clock tick takes new sound from the output or from one source's clip and hands it to
 * Commit, which matches the channels and passes it to the recorder with the current timestamp. The
 * output path keeps its place in a cursor, the source path in two clip positions. The tick
 * listener captures this object, so the recorder and clock must outlive it or its Dispose.
 */
#include "platform/media/AudioInput.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace Okavel {

AudioInput::AudioInput(MediaRecorder& recorder, const RealtimeClock& clock) : _recorder(recorder), _clock(clock) {
    // Only what is mixed from now on.
    _cursor = -1;
    std::vector<float> none;
    // The samples are thrown away; the cursor is what the first Tick goes on from.
    AudioSystem::Instance().TakeOutputSince(_cursor, none);
    _listener = Engine::AddClockListener([this](Engine&, double) { Tick(); });
}

AudioInput::AudioInput(MediaRecorder& recorder, const RealtimeClock& clock, AudioSource* source, bool mute)
    : _recorder(recorder), _clock(clock), _source(source) {
    if (source && mute) {
        _muted = true;
        // Remembered so that Dispose gives back a source that was already muted as muted.
        _wasMuted = source->mute;
        source->mute = true;
    }
    _listener = Engine::AddClockListener([this](Engine&, double) { Tick(); });
}

AudioInput::~AudioInput() {
    Dispose();
}

void AudioInput::Dispose() {
    // A listener of 0 means already disposed, so the destructor may follow an explicit Dispose.
    if (_listener == 0) return;
    Engine::RemoveClockListener(_listener);
    _listener = 0;
    if (_muted && _source) _source->mute = _wasMuted;
    _muted = false;
}

void AudioInput::Tick() {
    // Once a source has been read, _reached stays at 0 or above. If that source then goes away,
    // the recorder gets nothing rather than suddenly the whole scene's sound.
    if (_source.Get() || _reached >= 0)
        TakeSource();
    else
        TakeOutput();
}

void AudioInput::TakeOutput() {
    _in.clear();
    AudioSystem::Instance().TakeOutputSince(_cursor, _in);
    Commit(_in, AudioSystem::Instance().outputChannels());
}

void AudioInput::TakeSource() {
    AudioSource* source = _source.Get();
    if (!source || !source->clip || source->clip->streamed()) return;
    const AudioClip& clip = *source->clip;
    const int length = clip.samples();
    // A stopped source keeps its last position, so the next tick still delivers the final stretch
    // and later ones find nothing new.
    const int now = source->isPlaying() ? source->timeSamples() : _reached;
    // The first position seen is where recording starts; until the source plays this stays -1 and
    // the wait goes on.
    if (_reached < 0) {
        _reached = _read = now;
        return;
    }
    // Read what the source had reached a frame ago: a microphone has filled that by now.
    const int from = _read, to = _reached;
    _read = _reached;
    _reached = now;
    if (from < 0 || length <= 0 || from == to) return;
    const int count = to > from ? to - from : length - from + to; // a looping clip wrapped
    _in.assign(static_cast<size_t>(count) * clip.channels(), 0.0f);
    // In a clip of 1000 samples, going from 900 to 100 is 200 samples: 100 up to the end, then 100
    // from the start.
    const int first = std::min(count, length - from);
    clip.GetData(std::span<float>(_in.data(), static_cast<size_t>(first) * clip.channels()), from);
    if (first < count)
        clip.GetData(std::span<float>(_in.data() + static_cast<size_t>(first) * clip.channels(),
                                      static_cast<size_t>(count - first) * clip.channels()),
                     0);
    Commit(_in, clip.channels());
}

void AudioInput::Commit(const std::vector<float>& interleaved, int channels) {
    if (interleaved.empty() || channels <= 0) return;
    // A frame is one sample for every channel: 960 floats of stereo are 480 frames.
    const int frames = static_cast<int>(interleaved.size() / channels);
    const int want = _recorder.channelCount();
    if (channels == want) {
        _recorder.CommitSamples(interleaved.data(), frames, _clock.Timestamp());
    } else {
        // Mono spreads to every channel; more channels fold down by averaging.
        _out.assign(static_cast<size_t>(frames) * want, 0.0f);
        for (int f = 0; f < frames; ++f) {
            const float* in = &interleaved[static_cast<size_t>(f) * channels];
            for (int c = 0; c < want; ++c) {
                float v = 0;
                if (channels == 1) {
                    v = in[0];
                } else if (want == 1) {
                    for (int k = 0; k < channels; ++k) v += in[k];
                    v /= static_cast<float>(channels);
                } else {
                    // Between two layouts of several channels nothing is averaged: channels are
                    // taken by position and the last one repeats, so 2 into 4 gives 0, 1, 1, 1,
                    // and 4 into 2 keeps the first two.
                    v = in[std::min(c, channels - 1)];
                }
                _out[static_cast<size_t>(f) * want + c] = v;
            }
        }
        _recorder.CommitSamples(_out.data(), frames, _clock.Timestamp());
    }
    _committed += frames;
}

} // namespace Okavel
