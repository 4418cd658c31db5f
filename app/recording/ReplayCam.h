#pragma once
// Records the screen with the learner's voice for "secondsInt" seconds (read
// from the state machine at the start) and shows the web camera live beside
// it, at 300 × 400 and 30 frames a second, in a raw image. Until the
// camera's first picture, and without a camera (or with one that cannot be
// opened or stops), the preview shows the scene's no-camera sign instead.
#include "app/recording/ScreenRecorderScript.h"

#include "platform/media/WebCamCapture.h"
#include "platform/ui/RawImage.h"

class ReplayCam : public ScreenRecorderScript {
    OKAVEL_COMPONENT(ReplayCam, ScreenRecorderScript)
public:
    static constexpr int previewWidth = 300, previewHeight = 400, previewFrameRate = 30;
    // The wrapping voice clip of a recording without "secondsInt".
    static constexpr int openEndedVoiceSeconds = 20;

    Okavel::Ref<Okavel::RawImage> webcamPreview;
    Okavel::Ref<Okavel::GameObject> noCameraSign;
    // The camera the preview shows; empty when there is none.
    std::string webcamDevice;

    void StartRecording();
    void StopRecording() override;
    bool PreviewRunning() const { return _webcam != nullptr; }
    Okavel::WebCamCapture* webcam() { return _webcam.get(); }

    static void Describe(Okavel::TypeBuilder<ReplayCam>& t) {
        t.Field("webcamPreview", &ReplayCam::webcamPreview).Field("noCameraSign", &ReplayCam::noCameraSign);
        t.Operation("StartRecording", &ReplayCam::StartRecording)
            .Operation("StopRecording", &ReplayCam::StopRecording);
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Okavel::Routine OpenWebcam();
    void ShowNoCamera(bool show);
    std::unique_ptr<Okavel::WebCamCapture> _webcam;
    std::shared_ptr<Okavel::Texture2D> _preview;
};
