#pragma once
// A story video with its narration on a separate audio source, both moved by
// one seek slider. A story that plays to its end loads its screen afresh.
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Slider.h"

#include <memory>
#include <vector>

class StoryVideo2 : public Okavel::Component {
    OKAVEL_COMPONENT(StoryVideo2, Okavel::Component)
public:
    Okavel::Ref<Okavel::VideoPlayer> vPlayer;
    Okavel::Ref<Okavel::AudioSource> aPlayer;
    // Entry i of one list belongs to entry i of the other.
    std::vector<std::shared_ptr<Okavel::VideoClip>> videoClips;
    std::vector<std::shared_ptr<Okavel::AudioClip>> audioClips;
    int index = 0;
    Okavel::Ref<Okavel::StateMachine> fsm;
    Okavel::Ref<Okavel::Slider> tracking;
    bool slide = false;

    void Number(int index);
    void Play();
    void Pause();
    void Restart();
    void OnPointerDown();
    void OnPointerUp();

    static void Describe(Okavel::TypeBuilder<StoryVideo2>& t);

protected:
    void Start() override;
    void Update() override;

private:
    void FollowPicture();
    bool _reloading = false;
};
