#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Okavel {

OKAVEL_REGISTER(AudioSource)

AudioSource::~AudioSource() {
    // Also for sources destroyed before they ever woke.
    Stop();
    if (_registered) AudioSystem::Instance().RemoveClient(this);
}

void AudioSource::Awake() {
    AudioSystem::Instance().AddClient(this);
    _registered = true;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    if (_registered) AudioSystem::Instance().RemoveClient(this);
    _registered = false;
}

float AudioSource::Gain(float scale) const {
    if (mute) return 0.0f;
    return std::max(0.0f, volume) * scale * AudioMixer::ResolveGroupGain(outputAudioMixerGroup);
}

void AudioSource::StartMain(double frame) {
    auto& system = AudioSystem::Instance();
    system.StopVoice(_voice);
    _voice = AudioSystem::noVoice;
    _streamed.Stop();
    _playedToEnd = false;
    _voiceClip = clip;
    if (clip->streamed())
        _streamed.Start(clip, frame, loop, Gain(1), false);
    else
        _voice = system.StartVoice(clip, frame, loop, Gain(1));
}

AudioSystem::VoiceState AudioSource::MainState() const {
    auto& system = AudioSystem::Instance();
    if (!_streamed.active()) return system.GetVoiceState(_voice);
    if (_streamed.finished()) return {};
    return {true, system.GetVoiceState(_streamed.voice()).paused, _streamed.position()};
}

// The voice is gone (or drained) without a Stop: the clip was heard to its end.
bool AudioSource::PlayedToEnd() const {
    if (!_voiceClip || _voiceClip != clip) return false;
    if (_playedToEnd || _streamed.finished()) return true;
    return _voice != AudioSystem::noVoice && !AudioSystem::Instance().GetVoiceState(_voice).alive;
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    auto state = MainState();
    if (state.alive && state.paused && _voiceClip == clip) {
        UnPause();
        return;
    }
    StartMain(state.alive ? 0.0 : _startFrame);
    _startFrame = 0;
}

void AudioSource::Pause() {
    auto& system = AudioSystem::Instance();
    system.SetVoicePaused(_voice, true);
    system.SetVoicePaused(_streamed.voice(), true);
    for (auto& s : _oneShots)
        system.SetVoicePaused(s.voice, true);
}

void AudioSource::UnPause() {
    auto& system = AudioSystem::Instance();
    system.SetVoicePaused(_voice, false);
    system.SetVoicePaused(_streamed.voice(), false);
    for (auto& s : _oneShots)
        system.SetVoicePaused(s.voice, false);
}

void AudioSource::Stop() {
    auto& system = AudioSystem::Instance();
    system.StopVoice(_voice);
    _voice = AudioSystem::noVoice;
    _streamed.Stop();
    _voiceClip = nullptr;
    for (auto& s : _oneShots)
        system.StopVoice(s.voice);
    _oneShots.clear();
    _startFrame = 0;
    _playedToEnd = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    if (oneShot->streamed()) {
        Log::Warning("PlayOneShot: '" + oneShot->name + "' is streamed; play it as the source's clip");
        return;
    }
    auto id = AudioSystem::Instance().StartVoice(std::move(oneShot), 0, false, Gain(volumeScale));
    if (id != AudioSystem::noVoice) _oneShots.push_back({id, volumeScale});
}

bool AudioSource::isPlaying() const {
    auto& system = AudioSystem::Instance();
    auto main = MainState();
    if (main.alive && !main.paused) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(), [&](const OneShot& s) {
        auto st = system.GetVoiceState(s.voice);
        return st.alive && !st.paused;
    });
}

int AudioSource::timeSamples() const {
    if (PlayedToEnd() && _voiceClip) return _voiceClip->samples();
    auto state = MainState();
    return static_cast<int>(state.alive ? state.position : _startFrame);
}

float AudioSource::time() const {
    if (!clip) return 0;
    if (PlayedToEnd() && _voiceClip) return _voiceClip->length();
    auto state = MainState();
    double frame = state.alive ? state.position : _startFrame;
    int rate = _voiceClip && state.alive ? _voiceClip->frequency() : clip->frequency();
    return static_cast<float>(frame / rate);
}

void AudioSource::SetTimeSamples(int samples) {
    if (!clip) return;
    double frame = std::clamp(samples, 0, std::max(0, clip->samples() - 1));
    auto& system = AudioSystem::Instance();
    if (_streamed.active() && !_streamed.finished())
        _streamed.Seek(frame);
    else if (system.GetVoiceState(_voice).alive)
        system.SeekVoice(_voice, frame);
    else {
        _startFrame = frame;
        _playedToEnd = false;
    }
}

void AudioSource::SetTime(float seconds) {
    if (!clip) return;
    SetTimeSamples(static_cast<int>(static_cast<double>(seconds) * clip->frequency()));
}

void AudioSource::BeforeMix(double) {
    auto& system = AudioSystem::Instance();
    // A new clip put on a playing source stops it, as assigning a clip does.
    if ((_voice != AudioSystem::noVoice || _streamed.active()) && _voiceClip != clip) {
        system.StopVoice(_voice);
        _voice = AudioSystem::noVoice;
        _streamed.Stop();
        _voiceClip = nullptr;
        _playedToEnd = false;
    }
    if (_streamed.active()) {
        if (_streamed.finished()) {
            _streamed.Stop();
            _playedToEnd = true;
        } else {
            system.SetVoiceGain(_streamed.voice(), Gain(1));
            _streamed.SetLoop(loop);
            _streamed.Fill();
        }
    }
    if (_voice != AudioSystem::noVoice) {
        if (!system.GetVoiceState(_voice).alive) {
            _voice = AudioSystem::noVoice;
            _playedToEnd = true;
        } else {
            system.SetVoiceGain(_voice, Gain(1));
            system.SetVoiceLoop(_voice, loop);
        }
    }
    std::erase_if(_oneShots, [&](const OneShot& s) { return !system.GetVoiceState(s.voice).alive; });
    for (auto& s : _oneShots)
        system.SetVoiceGain(s.voice, Gain(s.scale));
}

} // namespace Okavel
