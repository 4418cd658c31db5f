#pragma once
// Feeds a recorder with sound once a frame on the main thread: either what the
// scene's audio output mixed since the last frame, or what one audio source
// played (its clip, read at the source's position, one frame behind so that a
// microphone filling the clip has written it). A tapped source can be muted so
// that the learner does not hear their own voice while recording; disposing
// gives the source its sound back. Channels are matched to the recorder's.
#include "platform/core/Object.h"
#include "platform/media/MediaRecorder.h"
#include "platform/media/RealtimeClock.h"

#include <vector>

namespace Okavel {

class AudioSource;

class AudioInput {
public:
    // The scene's audio output.
    AudioInput(MediaRecorder& recorder, const RealtimeClock& clock);
    // One audio source.
    AudioInput(MediaRecorder& recorder, const RealtimeClock& clock, AudioSource* source, bool mute);
    ~AudioInput();
    AudioInput(const AudioInput&) = delete;
    AudioInput& operator=(const AudioInput&) = delete;

    void Dispose();
    long long committedFrames() const { return _committed; }

private:
    void Tick();
    void TakeOutput();
    void TakeSource();
    void Commit(const std::vector<float>& interleaved, int channels);

    MediaRecorder& _recorder;
    const RealtimeClock& _clock;
    Ref<AudioSource> _source;
    bool _muted = false, _wasMuted = false;
    int _listener = 0;
    long long _cursor = -1;       // output frames taken
    int _reached = -1, _read = -1; // source clip positions
    long long _committed = 0;
    std::vector<float> _in, _out;
};

} // namespace Okavel
