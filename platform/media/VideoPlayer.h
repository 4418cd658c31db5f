#pragma once
// Plays a video clip in frame time. Headless (every test) it only keeps time
// and frame from the clip's header; with decoding switched on (the desktop) a
// decoder thread runs ahead of the clock (VideoDecodeWorker) and the player
// shows the picture due at its time on its texture and sends the sound track
// to the mixer. With exact frames (the default: off-screen renders, tests) the
// main thread waits for the due picture; in real time (a window) it never
// waits and shows the newest picture that is ready. A clip that ends without looping stops at its end, with
// frame equal to frameCount, until played again; loopPointReached runs at every end.
#include "platform/audio/AudioSystem.h"
#include "platform/core/EventList.h"
#include "platform/core/Reflection.h"
#include "platform/media/VideoClip.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Okavel {

class VideoDecodeWorker;
class Texture2D;

class VideoPlayer : public Component {
    OKAVEL_COMPONENT(VideoPlayer, Component)
public:
    VideoPlayer();
    ~VideoPlayer() override;

    std::shared_ptr<VideoClip> clip;
    bool playOnAwake = true;
    bool isLooping = false;
    float playbackSpeed = 1;
    EventList<> loopPointReached;
    EventList<> started;

    // Resumes a paused video; starts a stopped or finished one from the start.
    void Play();
    void Pause();
    // Back to the start, not playing.
    void Stop();

    bool isPlaying() const { return _playing; }
    bool isPaused() const { return _paused; }
    double time() const { return _time; }
    void SetTime(double seconds);
    long long frame() const;
    void SetFrame(long long frame);
    std::uint64_t frameCount() const { return clip ? clip->frameCount : 0; }
    double length() const { return clip ? clip->length() : 0; }

    void EnableAudioTrack(std::uint16_t track, bool enabled);
    bool IsAudioTrackEnabled(std::uint16_t track) const;
    void SetDirectAudioMute(std::uint16_t track, bool mute);
    bool GetDirectAudioMute(std::uint16_t track) const;
    void SetDirectAudioVolume(std::uint16_t track, float volume);
    float GetDirectAudioVolume(std::uint16_t track) const;

    // The decoded picture (empty while not decoding); frameVersion changes with it.
    const std::vector<std::uint8_t>& CurrentFrameRGBA(int& width, int& height) const;
    long long frameVersion() const { return _frameVersion; }
    // The picture as a texture that each new frame rewrites (null before the first).
    const std::shared_ptr<Texture2D>& texture() const { return _texture; }

    // Process-wide: whether players decode pictures and sound (off headless).
    static void SetDecoding(bool decode);
    static bool Decoding();
    // Process-wide: whether the main thread waits for the picture due (on by default).
    static void SetExactFrames(bool exact);
    static bool ExactFrames();

    static void Describe(TypeBuilder<VideoPlayer>& t) {
        t.Field("clip", &VideoPlayer::clip)
            .Field("playOnAwake", &VideoPlayer::playOnAwake)
            .Field("isLooping", &VideoPlayer::isLooping)
            .Field("playbackSpeed", &VideoPlayer::playbackSpeed)
            .Event("loopPointReached", &VideoPlayer::loopPointReached)
            .Event("started", &VideoPlayer::started)
            .Operation("Play", &VideoPlayer::Play)
            .Operation("Pause", &VideoPlayer::Pause)
            .Operation("Stop", &VideoPlayer::Stop);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Reset();
    void RetireDecoder();
    // Starts afresh when the clip was changed since it was last used.
    void Adopt();
    void Present();
    void FeedSound();
    void StopSound();

    std::shared_ptr<VideoClip> _activeClip;
    double _time = 0;
    bool _playing = false;
    bool _paused = false;
    bool _atEnd = false;
    long long _playFrame = -1;
    bool _audioEnabled = true;
    bool _audioMute = false;
    float _audioVolume = 1;
    std::unique_ptr<VideoDecodeWorker> _decoder;
    // Workers of earlier clips, stopping on their own; released once they have.
    std::vector<std::unique_ptr<VideoDecodeWorker>> _retiring;
    bool _decoderFailed = false;
    AudioSystem::VoiceId _sound = AudioSystem::noVoice;
    std::vector<float> _pendingSound;
    std::shared_ptr<Texture2D> _texture;
    std::vector<std::uint8_t> _noPicture;
    long long _frameVersion = 0;
};

} // namespace Okavel
