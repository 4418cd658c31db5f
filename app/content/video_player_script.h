#pragma once
// A video with a seek slider that tells its state machine when it has played to
// its last frame ("play" set true), and can replay a video without its sound
// so that the learner sings or speaks over it.
#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Slider.h"

#include <memory>
#include <vector>

class video_player_script : public Okavel::Component {
    OKAVEL_COMPONENT(video_player_script, Okavel::Component)
public:
    Okavel::Ref<Okavel::VideoPlayer> aaa;
    std::vector<std::shared_ptr<Okavel::VideoClip>> videoClips;
    Okavel::Ref<Okavel::StateMachine> fsm;
    Okavel::Ref<Okavel::Slider> tracking;
    bool slide = false;

    void Number(int gamer);
    void Play();
    void Pause();
    void RecordPlay();
    void RecordPlaySong();
    void OnPointerDown();
    void OnPointerUp();

    static void Describe(Okavel::TypeBuilder<video_player_script>& t);

protected:
    void Start() override;
    void Update() override;

private:
    // "play" is announced once per time the video reaches its end.
    bool _endAnnounced = false;
};
