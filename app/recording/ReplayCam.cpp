/*
 * Shows a webcam preview and records the screen with the microphone's sound as MP4. Start launches
 * OpenWebcam, a coroutine that gets the permission, opens a camera and only at its end sets
 * _webcam and _preview; from then on Update moves pictures into the preview and drops the camera
 * when it fails. Recording goes through the base class and does not need the webcam to be open.
 */
#include "app/recording/ReplayCam.h"

#include "platform/audio/Microphone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/WebCam.h"
#include "platform/services/Device.h"

#include <fmt/format.h>

OKAVEL_REGISTER(ReplayCam)

namespace {
constexpr const char* cameraPermission = "android.permission.CAMERA";
}

void ReplayCam::Start() {
    // Until the camera's first picture (the permission asked, the camera opening) the sign stays.
    ShowNoCamera(true);
    StartCoroutine(OpenWebcam());
}

void ReplayCam::ShowNoCamera(bool show) {
    if (noCameraSign) noCameraSign->SetActive(show);
    // Even with show false, the preview stays off while no camera is held.
    if (webcamPreview) webcamPreview->SetEnabled(!show && _webcam != nullptr);
}

Okavel::Routine ReplayCam::OpenWebcam() {
    auto& device = Okavel::Device::Current();
    if (!device.HasPermission(cameraPermission)) {
        device.RequestPermission(cameraPermission);
        // Waits for either answer: waiting for the grant alone would never end after a refusal.
        co_await Okavel::Wait::Until([&device] {
            return device.HasPermission(cameraPermission) || device.PermissionRefused(cameraPermission);
        });
        if (!device.HasPermission(cameraPermission)) {
            Okavel::Log::Info("ReplayCam: the camera permission was refused");
            ShowNoCamera(true);
            co_return;
        }
    }
    auto cameras = Okavel::WebCam::Devices();
    if (cameras.empty()) {
        Okavel::Log::Info("No camera detected");
        ShowNoCamera(true);
        co_return;
    }
    // The front camera is the first on a phone; a desktop lists its cameras in order.
    webcamDevice = cameras.front();
    Okavel::WebCamCapture::Settings settings;
    settings.width = previewWidth;
    settings.height = previewHeight;
    settings.frameRate = previewFrameRate;
    // The capture stays local until it has started, so a failed start leaves _webcam null and
    // Update idle.
    auto capture = std::make_unique<Okavel::WebCamCapture>(Okavel::WebCam::Open(webcamDevice), settings);
    if (!capture->Start()) {
        Okavel::Log::Error("ReplayCam: the camera cannot be opened: " + capture->error());
        ShowNoCamera(true);
        co_return;
    }
    const auto& format = capture->device().format();
    Okavel::Log::Info(fmt::format("ReplayCam: preview from {} ({}x{} {}) at {}x{}, {} frames/s", webcamDevice,
                                  format.width, format.height,
                                  format.pixels == Okavel::CameraPixelFormat::MJPEG ? "MJPEG" : "YUYV",
                                  previewWidth, previewHeight, previewFrameRate));
    // Update checks only _webcam before it dereferences _preview, so both are set with no co_await
    // between them.
    _webcam = std::move(capture);
    _preview = std::make_shared<Okavel::Texture2D>(previewWidth, previewHeight);
    _preview->name = "webcam";
}

void ReplayCam::Update() {
    if (!_webcam) return;
    if (_webcam->UpdateTexture(*_preview) && webcamPreview) {
        webcamPreview->texture = _preview;
        webcamPreview->SetEnabled(true);
        if (noCameraSign) noCameraSign->SetActive(false);
    }
    auto failure = _webcam->TakeFailure();
    if (failure.empty()) return;
    Okavel::Log::Error("ReplayCam: the camera stopped: " + failure);
    // With _webcam null, later updates return at once, so a failure is logged a single time;
    // nothing in Update opens the camera again.
    _webcam.reset();
    ShowNoCamera(true);
}

void ReplayCam::OnDestroy() {
    _webcam.reset();
    ScreenRecorderScript::OnDestroy();
}

void ReplayCam::StartRecording() {
    if (!CanStart("ReplayCam")) return;
    const int seconds = fsm ? fsm->Variables().GetInt("secondsInt") : 0;
    UseMp4(fullWidth, fullHeight, 2, 0, keyframeSeconds);
    // Without "secondsInt" nothing ends the recording early: the voice clip wraps
    // and covers it however long it runs.
    auto* voice = gameObject()->GetComponent<Okavel::AudioSource>();
    // A "secondsInt" of 30 asks for a 30-second voice clip, and RecorderScreen stops the recording
    // at second 30. Zero, a negative value or no state machine takes the open-ended branch.
    if (seconds > 0)
        TapVoice(voice, seconds);
    else
        TapVoice(voice, openEndedVoiceSeconds, true);
    TapCamera();
}

void ReplayCam::StopRecording() {
    // The check keeps a stray stop from ending a microphone recording that Micphone_script started
    // under the same device name.
    if (IsRecording()) Okavel::Microphone::End("");
    FinishRecording({"ReplayCam", true, false});
}
