#pragma once
// A streamed clip playing in the mixer: the file is decoded a little ahead of
// the sound device (about a second) into a stream voice, topped up once a
// frame on the main thread, so a song costs a second of samples in memory, not
// its whole length.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/AudioSystem.h"

#include <memory>
#include <vector>

namespace Okavel {

class StreamedVoice {
public:
    StreamedVoice() = default;
    ~StreamedVoice() { Stop(); }
    StreamedVoice(const StreamedVoice&) = delete;
    StreamedVoice& operator=(const StreamedVoice&) = delete;

    // False (logged) when the file cannot be opened or every voice is busy.
    bool Start(std::shared_ptr<const AudioClip> clip, double startFrame, bool loop, float gain, bool paused);
    void Stop();
    // Decodes what the device will need before the next top-up.
    void Fill();
    bool Seek(double frame);

    bool active() const { return _voice != AudioSystem::noVoice; }
    // Decoded to the end (without looping) and heard to the end.
    bool finished() const;
    AudioSystem::VoiceId voice() const { return _voice; }
    // In the clip's frames.
    double position() const;
    void SetLoop(bool loop) { _loop = loop; }

private:
    std::shared_ptr<const AudioClip> _clip;
    std::unique_ptr<AudioStream> _stream;
    AudioSystem::VoiceId _voice = AudioSystem::noVoice;
    std::vector<float> _scratch;
    double _baseFrame = 0; // clip frame where the queued output begins
    long long _queued = 0; // output frames queued since then
    bool _loop = false;
    bool _decodedAll = false;
};

} // namespace Okavel
