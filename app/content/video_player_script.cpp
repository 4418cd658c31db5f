/*
 * Plays clips from a list while a slider follows the share of frames shown. Number and Play run
 * with sound, while RecordPlay starts the current clip over with audio track 0 off. Update leaves
 * the slider alone while `slide` is set between OnPointerDown and OnPointerUp, and letting go
 * seeks to the slider's frame. When progress reaches 1, Update returns the slider to 0 and sets
 * "play" on the state machine.
 */
#include "app/content/video_player_script.h"

#include "app/content/VideoClipList.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <cmath>

OKAVEL_REGISTER(video_player_script)

void video_player_script::Describe(Okavel::TypeBuilder<video_player_script>& t) {
    t.Field("aaa", &video_player_script::aaa);
    t.Field("videoClips", &video_player_script::videoClips);
    t.Field("fsm", &video_player_script::fsm);
    t.Operation("Number", &video_player_script::Number);
    t.Operation("Play", &video_player_script::Play);
    t.Operation("Pause", &video_player_script::Pause);
    t.Operation("RecordPlay", &video_player_script::RecordPlay);
    t.Operation("RecordPlaySong", &video_player_script::RecordPlaySong);
    t.Operation("OnPointerDown", &video_player_script::OnPointerDown);
    t.Operation("OnPointerUp", &video_player_script::OnPointerUp);
}

void video_player_script::Start() {
    tracking = GetComponent<Okavel::Slider>();
}

void video_player_script::Number(int gamer) {
    auto clip = VideoClipList::At(videoClips, gamer, "video_player_script");
    if (!clip || !aaa) return;
    aaa->clip = std::move(clip);
    Play();
}

void video_player_script::Play() {
    if (!aaa) return;
    // RecordPlay may have switched this track off, so it is switched on again before the video
    // starts.
    aaa->EnableAudioTrack(0, true);
    aaa->Play();
}

void video_player_script::Pause() {
    if (aaa) aaa->Pause();
}

void video_player_script::RecordPlay() {
    if (!aaa) return;
    aaa->EnableAudioTrack(0, false);
    // Stopping first makes the replay start over instead of carrying on from the present frame.
    aaa->Stop();
    aaa->Play();
}

void video_player_script::RecordPlaySong() {
    // The song is fixed at entry 2, so with fewer than three clips this only logs a warning.
    auto clip = VideoClipList::At(videoClips, 2, "video_player_script");
    if (!clip || !aaa) return;
    aaa->clip = std::move(clip);
    aaa->Stop();
    aaa->Play();
}

void video_player_script::OnPointerDown() {
    slide = true;
}

void video_player_script::OnPointerUp() {
    if (aaa && tracking && aaa->frameCount() > 0) {
        double target = static_cast<double>(tracking->value()) * static_cast<double>(aaa->frameCount());
        // The slider at 0.5 on 301 frames gives 150.5, cut to frame 150.
        aaa->SetFrame(static_cast<long long>(std::trunc(target)));
    }
    slide = false;
}

void video_player_script::Update() {
    // A frame count of 0 has no progress to show and would divide by zero below.
    if (slide || !aaa || !tracking || aaa->frameCount() == 0) return;
    double progress = static_cast<double>(aaa->frame()) / static_cast<double>(aaa->frameCount());
    if (progress < 1) {
        // Cleared whenever the video is short of its end, so that a replay or a seek back can
        // announce the end anew.
        _endAnnounced = false;
        tracking->SetValueWithoutNotify(static_cast<float>(progress));
        return;
    }
    tracking->SetValueWithoutNotify(0);
    // Update comes back here on each frame while the video rests at its end; the flag keeps "play"
    // from being set again after something else has cleared it.
    if (_endAnnounced) return;
    _endAnnounced = true;
    if (fsm)
        fsm->Variables().SetBool("play", true);
    else
        Okavel::Log::Warning("video_player_script: no state machine to tell that the video ended");
}
