#pragma once
// Plays clips into the mixer. One main voice (Play, Pause, Stop, time) plus any
// number of one-shots that overlap it and each other. Volume, mute, loop and
// the mixer group are read every frame, so changing a field takes effect at
// the next frame's mix. A streamed clip decodes as it plays; a clip heard to
// its end reports its length as its time until it is played or moved again.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/StreamedVoice.h"
#include "platform/core/Reflection.h"

#include <memory>
#include <string>
#include <vector>

namespace Okavel {

class AudioSource : public Component, private AudioClient {
    OKAVEL_COMPONENT(AudioSource, Component)
public:
    AudioSource() = default;
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;
    // A group of a loaded mixer ("Music" or "Mixer/Music"); empty for none.
    std::string outputAudioMixerGroup;

    // From the start; a paused source resumes where it paused; a playing one
    // restarts. A disabled source does not play.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

    bool isPlaying() const;
    // The main voice's position; settable while stopped to choose where Play starts.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

    static void Describe(TypeBuilder<AudioSource>& t) {
        t.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("mute", &AudioSource::mute)
            .Field("loop", &AudioSource::loop)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
            .Operation("Play", &AudioSource::Play)
            .Operation("Pause", &AudioSource::Pause)
            .Operation("UnPause", &AudioSource::UnPause)
            .Operation("Stop", &AudioSource::Stop);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        AudioSystem::VoiceId voice;
        float scale;
    };
    void BeforeMix(double deltaSeconds) override;
    float Gain(float scale) const;
    void StartMain(double frame);
    AudioSystem::VoiceState MainState() const;
    bool PlayedToEnd() const;

    AudioSystem::VoiceId _voice = AudioSystem::noVoice;
    StreamedVoice _streamed;
    std::shared_ptr<AudioClip> _voiceClip;
    std::vector<OneShot> _oneShots;
    double _startFrame = 0;
    bool _registered = false;
    bool _playedToEnd = false;
};

} // namespace Okavel
