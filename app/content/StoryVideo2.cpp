/*
 * Plays a story's video and its narration as two sources held to one time. Number loads the same
 * entry of both lists and hands over to Play, which starts both and then lines the narration up
 * with the picture through FollowPicture. Update moves the slider from the video's time, except
 * while `slide` is set between OnPointerDown and OnPointerUp; letting go seeks both sources. When
 * the video reaches its end, Update loads the active scene again, once.
 */
#include "app/content/StoryVideo2.h"

#include "app/content/MachineEvents.h"
#include "app/content/VideoClipList.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <cmath>

OKAVEL_REGISTER(StoryVideo2)

void StoryVideo2::Describe(Okavel::TypeBuilder<StoryVideo2>& t) {
    t.Field("vPlayer", &StoryVideo2::vPlayer);
    t.Field("aPlayer", &StoryVideo2::aPlayer);
    t.Field("videoClips", &StoryVideo2::videoClips);
    t.Field("audioClips", &StoryVideo2::audioClips);
    t.Field("index", &StoryVideo2::index);
    t.Field("fsm", &StoryVideo2::fsm);
    t.Operation("Number", &StoryVideo2::Number);
    t.Operation("Play", &StoryVideo2::Play);
    t.Operation("Pause", &StoryVideo2::Pause);
    t.Operation("Restart", &StoryVideo2::Restart);
    t.Operation("OnPointerDown", &StoryVideo2::OnPointerDown);
    t.Operation("OnPointerUp", &StoryVideo2::OnPointerUp);
}

void StoryVideo2::Start() {
    tracking = GetComponent<Okavel::Slider>();
}

void StoryVideo2::Number(int i) {
    auto video = VideoClipList::At(videoClips, i, "StoryVideo2");
    auto narration = VideoClipList::At(audioClips, i, "StoryVideo2");
    // Both entries must exist before anything changes, so a missing one leaves the present story
    // as it is instead of pairing a new picture with an old narration.
    if (!video || !narration) return;
    // A story chosen again, or chosen while paused, starts from its beginning.
    if (vPlayer) {
        vPlayer->Stop();
        vPlayer->clip = std::move(video);
    }
    if (aPlayer) {
        aPlayer->Stop();
        aPlayer->clip = std::move(narration);
    }
    Play();
}

void StoryVideo2::Play() {
    // Play reaches a story that already plays (a story button, then ▶): a playing
    // source would start again from 0 while the video carries on, so the
    // narration only starts or resumes, and then takes the picture's time.
    if (aPlayer && !aPlayer->isPlaying()) aPlayer->Play();
    if (vPlayer) vPlayer->Play();
    FollowPicture();
}

void StoryVideo2::FollowPicture() {
    if (!aPlayer || !aPlayer->clip || !vPlayer || !vPlayer->clip) return;
    const double at = vPlayer->time();
    // A narration may be shorter than its video: with the picture at 50 s and a 40 s clip no seek
    // is made, as the time lies past the clip's end.
    if (at < aPlayer->clip->length()) aPlayer->SetTime(static_cast<float>(at));
}

void StoryVideo2::Pause() {
    if (aPlayer) aPlayer->Pause();
    if (vPlayer) vPlayer->Pause();
}

void StoryVideo2::Restart() {
    Okavel::Log::Info("Restart");
    if (vPlayer) vPlayer->SetTime(0);
    if (aPlayer) aPlayer->SetTime(0);
    MachineEvents::Send(fsm, "StoryVideo2", "Pause");
}

void StoryVideo2::OnPointerDown() {
    slide = true;
}

void StoryVideo2::OnPointerUp() {
    if (vPlayer && tracking && vPlayer->clip) {
        // Story and narration meet again on a whole second.
        double target = std::trunc(static_cast<double>(tracking->value()) * vPlayer->length());
        // With the slider at 0.5 on a 25 s video, 12.5 is cut to 12 for both.
        vPlayer->SetTime(target);
        if (aPlayer) aPlayer->SetTime(static_cast<float>(target));
    }
    slide = false;
}

void StoryVideo2::Update() {
    // The length check also keeps the division below from dividing by zero.
    if (slide || _reloading || !vPlayer || !tracking || vPlayer->length() <= 0) return;
    double progress = vPlayer->time() / vPlayer->length();
    if (progress < 1) {
        tracking->SetValueWithoutNotify(static_cast<float>(progress));
        return;
    }
    // Set before the load, so later frames of this object return at the top and do not ask for the
    // scene again.
    _reloading = true;
    auto& engine = Okavel::Engine::Current();
    engine.LoadScene(engine.ActiveScene().name);
}
