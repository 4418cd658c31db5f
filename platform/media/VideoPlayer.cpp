/*
 * While playing, Update advances _time by the scaled frame delta, handles the clip's end and calls
 * Present, which starts the decode worker when needed, takes the picture due for _texture and
 * passes decoded sound on through FeedSound. _activeClip records which clip the playback state
 * belongs to; Play, SetTime and Update compare it with the public clip field and start afresh when
 * they differ. The two switches at the top are shared by all players, and with decoding off
 * Present returns at once, so time, frame and events still work without a worker.
 */
#include "platform/media/VideoPlayer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/media/VideoDecodeWorker.h"
#include "platform/ui/Texture2D.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Okavel {

OKAVEL_REGISTER(VideoPlayer)

namespace {
bool decoding = false;
bool exactFrames = true;
// Sound queued ahead of the picture; more only adds delay after a seek.
constexpr double soundQueueSeconds = 1.0;
// Puts both switches back to their initial values when process state is reset, so decoding turned
// on by one user does not carry over to the next.
[[maybe_unused]] const bool videoReset =
    ProcessState::AddReset(ProcessState::Stage::Core, "video decoding", [] {
        decoding = false;
        exactFrames = true;
    });
} // namespace

VideoPlayer::VideoPlayer() = default;
// The voice lives in the AudioSystem singleton, not in the player, so it has to be stopped by
// hand.
VideoPlayer::~VideoPlayer() {
    StopSound();
}

void VideoPlayer::SetDecoding(bool decode) {
    decoding = decode;
}
bool VideoPlayer::Decoding() {
    return decoding;
}
void VideoPlayer::SetExactFrames(bool exact) {
    exactFrames = exact;
}
bool VideoPlayer::ExactFrames() {
    return exactFrames;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake && clip) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::OnDestroy() {
    Stop();
    _decoder.reset();
}

long long VideoPlayer::frame() const {
    if (!clip) return 0;
    if (_atEnd) return static_cast<long long>(clip->frameCount);
    // The small addition makes up for rounding: at 100 frames per second SetFrame(29) stores 0.29,
    // and 0.29 * 100 comes out just under 29, which floor alone would turn into 28.
    auto f = static_cast<long long>(std::floor(_time * clip->frameRate + 1e-6));
    return std::clamp<long long>(f, 0, static_cast<long long>(clip->frameCount) - 1);
}

void VideoPlayer::RetireDecoder() {
    // A worker may be opening a file or decoding a picture; joining it here
    // would hold the main thread for as long, so it stops on its own.
    if (_decoder) {
        _decoder->RequestStop();
        // Moving the worker out leaves _decoder null, which is what makes the next Present start
        // one for the current clip.
        _retiring.push_back(std::move(_decoder));
    }
    std::erase_if(_retiring, [](const auto& worker) { return worker->Finished(); });
}

void VideoPlayer::Reset() {
    _activeClip = clip;
    _time = 0;
    _atEnd = false;
    RetireDecoder();
    _decoderFailed = false;
    StopSound();
}

void VideoPlayer::Adopt() {
    if (_activeClip != clip) Reset();
}

void VideoPlayer::Play() {
    if (!clip) return;
    Adopt();
    // A finished video still has its time at the clip's end; without this reset the next Update
    // would end it again at once.
    if (_atEnd) Reset();
    if (_playing) return;
    _playing = true;
    _paused = false;
    // Time set in this frame counts from the next one.
    _playFrame = Engine::HasCurrent() ? Engine::Current().frameCount() : -1;
    if (_sound != AudioSystem::noVoice) AudioSystem::Instance().SetVoicePaused(_sound, false);
    // The first picture is asked for before the event runs, so a handler of started can already
    // find it on the texture.
    Present();
    started.Invoke();
}

void VideoPlayer::Pause() {
    if (!_playing) return;
    _playing = false;
    _paused = true;
    if (_sound != AudioSystem::noVoice) AudioSystem::Instance().SetVoicePaused(_sound, true);
}

void VideoPlayer::Stop() {
    _playing = false;
    _paused = false;
    _time = 0;
    _atEnd = false;
    StopSound();
    // The worker is kept and sent back to the start, so playing the same clip again need not open
    // the file anew. The texture keeps its last picture.
    if (_decoder) _decoder->Seek(0);
}

void VideoPlayer::SetTime(double seconds) {
    if (!clip) return;
    Adopt();
    // Seeking to the very end does not set _atEnd; if the video is playing, the next Update that
    // counts time reaches the end and raises loopPointReached.
    _time = std::clamp(seconds, 0.0, clip->length());
    _atEnd = false;
    if (_decoder) {
        _decoder->Seek(_time);
        // Sound already queued belongs to the old position and would otherwise be heard for up to
        // soundQueueSeconds after the jump.
        if (_sound != AudioSystem::noVoice) AudioSystem::Instance().ClearStream(_sound);
    }
    // Presenting here rather than waiting for Update lets a paused or stopped video show the
    // picture at its new time.
    Present();
}

void VideoPlayer::SetFrame(long long f) {
    if (!clip) return;
    SetTime(static_cast<double>(std::max(0LL, f)) / clip->frameRate);
}

void VideoPlayer::Update() {
    if (!_retiring.empty()) RetireDecoder();
    if (!_playing) return;
    if (!clip) {
        Stop();
        return;
    }
    if (_activeClip != clip) {
        Reset();
        // Marks this frame as the starting one, so the new clip is presented at time 0 instead of
        // skipping ahead by the current delta.
        _playFrame = Engine::Current().frameCount();
    }
    if (_playFrame != Engine::Current().frameCount()) {
        // A negative playbackSpeed counts as 0: the video stands still rather than running
        // backwards.
        _time += Engine::Current().deltaTime() * std::max(0.0f, playbackSpeed);
        double end = clip->length();
        if (_time >= end) {
            if (isLooping) {
                // Keeps the overshoot so that loops stay in step with the clock: in a 10 second
                // clip, 9.9 plus a delta of 0.3 gives 10.2 and goes on at 0.2. An empty clip stays
                // at 0, since fmod by zero gives NaN.
                _time = end > 0 ? std::fmod(_time, end) : 0;
                if (_decoder) _decoder->Seek(_time);
            } else {
                _time = end;
                _atEnd = true;
                _playing = false;
                StopSound();
            }
            // Runs after the state is settled, so a handler may call Play on a finished video and
            // have it start over.
            loopPointReached.Invoke();
        }
    }
    Present();
}

void VideoPlayer::Present() {
    if (!decoding || !clip || _decoderFailed) return;
    auto& system = AudioSystem::Instance();
    if (!_decoder)
        _decoder = VideoDecodeWorker::Start(clip->originalPath, system.outputSampleRate(),
                                            system.outputChannels(), _time);
    VideoDecodeWorker::Frame frame;
    // At the end the time asked for lies a millisecond inside the clip, for example 9.999 for a
    // length of 10, because _time itself is already past the last picture.
    if (_decoder->TakeFrameDue(_atEnd ? std::max(0.0, _time - 1e-3) : _time, exactFrames, frame)) {
        if (!_texture) _texture = std::make_shared<Texture2D>(frame.width, frame.height);
        _texture->SetPixels(frame.width, frame.height, std::move(frame.rgba));
        ++_frameVersion;
    }
    std::string error;
    if (_decoder->Failed(error)) {
        // Remembered so that the error is logged once and the file is not reopened each frame;
        // Reset clears it. Time keeps running without pictures.
        _decoderFailed = true;
        Log::Error(fmt::format("Cannot play video '{}': {}", clip->originalPath, error));
        return;
    }
    FeedSound();
}

void VideoPlayer::FeedSound() {
    // Sound decoded ahead waits in the worker while the video is paused.
    if (!_playing && _audioEnabled) return;
    auto& pending = _pendingSound;
    pending.clear();
    _decoder->TakeAudio(pending);
    auto& system = AudioSystem::Instance();
    // With the track disabled the sound is still taken from the worker and thrown away, so
    // enabling the track later does not start with old sound.
    if (!_playing || !_audioEnabled || pending.empty()) {
        pending.clear();
        return;
    }
    const int channels = system.outputChannels();
    if (_sound == AudioSystem::noVoice) {
        // The voice is created with the first sound to play and sized by the output rate, 48000
        // for one second at 48000 Hz. If none can be had, this sound is lost and the next call
        // tries again.
        _sound = system.StartStreamVoice(static_cast<int>(soundQueueSeconds * system.outputSampleRate()), 1);
        if (_sound == AudioSystem::noVoice) return;
    }
    system.SetVoiceGain(_sound, _audioMute ? 0.0f : _audioVolume);
    // The samples are interleaved, so 960 floats in stereo are 480 frames.
    int frames = static_cast<int>(pending.size() / static_cast<size_t>(channels));
    int accepted = system.QueueStream(_sound, pending.data(), frames);
    // What the queue cannot take now would only arrive late; it is dropped.
    (void)accepted;
    pending.clear();
}

void VideoPlayer::StopSound() {
    if (_sound == AudioSystem::noVoice) return;
    AudioSystem::Instance().StopVoice(_sound);
    _sound = AudioSystem::noVoice;
}

void VideoPlayer::EnableAudioTrack(std::uint16_t track, bool enabled) {
    if (track != 0) return;
    _audioEnabled = enabled;
    if (!enabled) StopSound();
}

bool VideoPlayer::IsAudioTrackEnabled(std::uint16_t track) const {
    return track == 0 && _audioEnabled;
}

void VideoPlayer::SetDirectAudioMute(std::uint16_t track, bool mute) {
    if (track == 0) _audioMute = mute;
    // Muting leaves _audioVolume alone, so unmuting brings the earlier volume back.
    if (_sound != AudioSystem::noVoice)
        AudioSystem::Instance().SetVoiceGain(_sound, _audioMute ? 0.0f : _audioVolume);
}

bool VideoPlayer::GetDirectAudioMute(std::uint16_t track) const {
    return track == 0 && _audioMute;
}

void VideoPlayer::SetDirectAudioVolume(std::uint16_t track, float volume) {
    if (track == 0) _audioVolume = std::clamp(volume, 0.0f, 1.0f);
    // Passes the current mute state through unchanged, just to have the voice's gain worked out
    // again from the new volume.
    SetDirectAudioMute(track, _audioMute);
}

float VideoPlayer::GetDirectAudioVolume(std::uint16_t track) const {
    return track == 0 ? _audioVolume : 0.0f;
}

const std::vector<std::uint8_t>& VideoPlayer::CurrentFrameRGBA(int& width, int& height) const {
    if (!_texture) {
        width = height = 0;
        return _noPicture;
    }
    width = _texture->width();
    height = _texture->height();
    return _texture->pixels();
}

} // namespace Okavel
