#pragma once
// Records the screen with the learner's voice for "secondsInt" seconds (read
// from the state machine at the start) and shows the web camera live beside
// it, at 300 × 400 and 30 frames a second, in a raw image.
#include "app/recording/ScreenRecorderScript.h"

#include "platform/ui/RawImage.h"

class ReplayCam : public ScreenRecorderScript {
    OKAVEL_COMPONENT(ReplayCam, ScreenRecorderScript)
public:
    static constexpr int previewWidth = 300, previewHeight = 400, previewFrameRate = 30;

    Okavel::Ref<Okavel::RawImage> webcamPreview;
    // The camera the preview shows; empty when there is none.
    std::string webcamDevice;

    void StartRecording();
    void StopRecording();

    static void Describe(Okavel::TypeBuilder<ReplayCam>& t) {
        t.Field("webcamPreview", &ReplayCam::webcamPreview);
        t.Operation("StartRecording", &ReplayCam::StartRecording).Operation("StopRecording", &ReplayCam::StopRecording);
    }

protected:
    void Start() override;

private:
    Okavel::Routine OpenWebcam();
};
