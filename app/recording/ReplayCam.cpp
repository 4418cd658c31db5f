#include "app/recording/ReplayCam.h"

#include "platform/audio/Microphone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Device.h"
#include "platform/services/WebCam.h"

#include <fmt/format.h>

OKAVEL_REGISTER(ReplayCam)

namespace {
constexpr const char* cameraPermission = "android.permission.CAMERA";
}

void ReplayCam::Start() {
    StartCoroutine(OpenWebcam());
}

Okavel::Routine ReplayCam::OpenWebcam() {
    auto& device = Okavel::Device::Current();
    if (!device.HasPermission(cameraPermission)) {
        device.RequestPermission(cameraPermission);
        co_await Okavel::Wait::Until([&device] { return device.HasPermission(cameraPermission); });
    }
    auto cameras = Okavel::WebCam::Devices();
    if (cameras.empty()) {
        Okavel::Log::Info("No camera detected");
        co_return;
    }
    // The front camera is the first on a phone; a desktop lists its cameras in order.
    webcamDevice = cameras.front();
    Okavel::Log::Info(fmt::format("ReplayCam: preview from {} at {}x{}, {} frames/s", webcamDevice, previewWidth,
                                  previewHeight, previewFrameRate));
}

void ReplayCam::StartRecording() {
    if (!CanStart("ReplayCam")) return;
    const int seconds = fsm ? fsm->Variables().GetInt("secondsInt") : 0;
    UseMp4(fullWidth, fullHeight, 2, 0, keyframeSeconds);
    TapVoice(gameObject()->GetComponent<Okavel::AudioSource>(), seconds > 0 ? seconds : 1);
    TapCamera();
}

void ReplayCam::StopRecording() {
    if (IsRecording()) Okavel::Microphone::End("");
    FinishRecording({"ReplayCam", true, false});
}
