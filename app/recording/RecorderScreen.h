#pragma once
// The recorder screen's buttons: 錄影 starts the voice recorder (and turns
// into 停止 with the seconds recorded against "secondsInt"), 播放 plays the
// last recording on the screen, 分享 offers the newest recording or photo to
// the share sheet, and 拍照 takes a photo of the screen and shows it there.
// The status line says whether a stopped recording was saved; without a
// microphone a sign (a crossed-out microphone) tells the child the video
// will have no sound.
#include "app/recording/JPGReplayCam.h"
#include "app/recording/ReplayCam.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class RecorderScreen : public Okavel::Component {
    OKAVEL_COMPONENT(RecorderScreen, Okavel::Component)
public:
    Okavel::Ref<ReplayCam> recorder;
    Okavel::Ref<JPGReplayCam> photo;
    Okavel::Ref<Okavel::Text> recordLabel;
    Okavel::Ref<Okavel::Image> recordButton;
    Okavel::Ref<Okavel::Text> status;
    Okavel::Ref<Okavel::VideoPlayer> player;
    // The picture on the screen: the video as it plays, or the photo.
    Okavel::Ref<Okavel::RawImage> screenImage;
    // Shown while the device has no microphone.
    Okavel::Ref<Okavel::GameObject> noMicrophoneSign;
    Okavel::Color idleColor = Okavel::Color(0.90f, 0.22f, 0.21f, 1);
    Okavel::Color recordingColor = Okavel::Color(0.55f, 0.10f, 0.10f, 1);

    void Record();
    void Play();
    void Share();
    void TakePhoto();

    static void Describe(Okavel::TypeBuilder<RecorderScreen>& t) {
        t.Field("recorder", &RecorderScreen::recorder)
            .Field("recordLabel", &RecorderScreen::recordLabel)
            .Field("recordButton", &RecorderScreen::recordButton)
            .Field("status", &RecorderScreen::status)
            .Field("photo", &RecorderScreen::photo)
            .Field("player", &RecorderScreen::player)
            .Field("screenImage", &RecorderScreen::screenImage)
            .Field("noMicrophoneSign", &RecorderScreen::noMicrophoneSign)
            .Field("idleColor", &RecorderScreen::idleColor)
            .Field("recordingColor", &RecorderScreen::recordingColor);
        t.Operation("Record", &RecorderScreen::Record)
            .Operation("Play", &RecorderScreen::Play)
            .Operation("Share", &RecorderScreen::Share)
            .Operation("TakePhoto", &RecorderScreen::TakePhoto);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void Say(const std::string& text);
    void ShowOnScreen(std::shared_ptr<Okavel::Texture2D> picture);
    void ShowPhotoWhenSaved();
    void SayHowTheRecordingEnded();
    void ShowMicrophoneSign();
    double _startedAt = 0;
    std::string _shown;
    int _photosSeen = 0, _photoFailuresSeen = 0;
    int _videosSeen = 0, _videoFailuresSeen = 0;
};
