#pragma once
// A video that starts at a chosen second; its first picture is ready before
// the learner asks for it.
#include "platform/core/Reflection.h"
#include "platform/media/VideoPlayer.h"

class fish_video : public Okavel::Component {
    OKAVEL_COMPONENT(fish_video, Okavel::Component)
public:
    Okavel::Ref<Okavel::VideoPlayer> linePlayer;
    int starint = 0;

    void Play(int starint);
    void Stop();

    static void Describe(Okavel::TypeBuilder<fish_video>& t) {
        t.Field("linePlayer", &fish_video::linePlayer);
        t.Field("starint", &fish_video::starint);
        t.Operation("Play", &fish_video::Play);
        t.Operation("Stop", &fish_video::Stop);
    }

protected:
    void Start() override;
};
