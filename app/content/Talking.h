#pragma once
// A one-clip player with a pause button and a seek slider. The slider follows
// the play position; when the clip ends the player rests paused at its start.
#include "app/content/PlaybackProgress.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <memory>

class Talking : public Okavel::Component {
    OKAVEL_COMPONENT(Talking, Okavel::Component)
public:
    std::shared_ptr<Okavel::AudioClip> clipNames;
    Okavel::Ref<Okavel::AudioSource> audioSource;
    Okavel::Ref<Okavel::Slider> slider;
    Okavel::Ref<Okavel::Image> stopimage;
    std::shared_ptr<Okavel::Sprite> stopsprite;
    std::shared_ptr<Okavel::Sprite> playsprite;
    // True while playing.
    bool stop = true;

    void StartAudio();
    void StopAudio();
    void ChangeAudioTime();

    static void Describe(Okavel::TypeBuilder<Talking>& t) {
        t.Field("clipNames", &Talking::clipNames);
        t.Field("audioSource", &Talking::audioSource);
        t.Field("slider", &Talking::slider);
        t.Field("stopimage", &Talking::stopimage);
        t.Field("stopsprite", &Talking::stopsprite);
        t.Field("playsprite", &Talking::playsprite);
        t.Field("stop", &Talking::stop);
        t.Operation("StartAudio", &Talking::StartAudio);
        t.Operation("StopAudio", &Talking::StopAudio);
        t.Operation("ChangeAudioTime", &Talking::ChangeAudioTime);
    }

protected:
    void Start() override;
    void Update() override;

private:
    PlaybackProgress::Controls PlayerControls() const;
};
