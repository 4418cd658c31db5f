/*
 * Takes a still by running the shared recorder in JPEG mode: StartRecording aims it at a new file
 * beside the target and taps the camera, and StopRecording finishes it under the target's name.
 * TakePicture joins the two with a coroutine that waits for a committed frame. A successful start
 * and every stop advance _generation, which ties a waiting coroutine to its own picture.
 */
#include "app/recording/JPGReplayCam.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Device.h"

#include <algorithm>
#include <cctype>

OKAVEL_REGISTER(JPGReplayCam)

namespace fs = std::filesystem;

fs::path JPGReplayCam::PictureFile(const std::string& screenname) {
    // The name comes from a scene; it names a file of ours, never a place elsewhere.
    if (screenname.empty() || screenname == "." || screenname == ".." ||
        screenname.find_first_of("/\\") != std::string::npos || screenname.find('\0') != std::string::npos)
        return {};
    std::string name = screenname;
    std::string extension = fs::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The lower-cased copy serves only this test: "a.JPG" keeps its name, while "a.png" becomes
    // "a.png.jpg".
    if (extension != ".jpg" && extension != ".jpeg") name += ".jpg";
    return fs::path(Okavel::Device::Current().PersistentDataPath().string() + "/" + name);
}

void JPGReplayCam::StartRecording() {
    if (!CanStart("JPGReplayCam")) return;
    _picture = PictureFile(screenname);
    if (_picture.empty()) {
        Okavel::Log::Error("JPGReplayCam: \"" + screenname + "\" is not a file name for the picture");
        return;
    }
    UseJpg(RecordingResult::NewRecordingFile(_picture));
    TapCamera();
    ++_generation;
}

void JPGReplayCam::StopRecording() {
    ++_generation;
    // The path must be passed along: with an empty result, RecordingResult falls back to the
    // video's file.
    FinishRecording({"JPGReplayCam", false, false, _picture});
}

void JPGReplayCam::TakePicture() {
    StartRecording();
    // StartRecording may have refused, and _generation has to be read after it advanced.
    if (IsRecording()) StartCoroutine(StopAfterFrame(_generation));
}

Okavel::Routine JPGReplayCam::StopAfterFrame(long long generation) {
    const double giveUp = Okavel::Engine::Current().time() + frameTimeout;
    co_await Okavel::Wait::Until([this, giveUp] {
        return (cameraInput && cameraInput->committedFrames() > 0) ||
               Okavel::Engine::Current().time() >= giveUp;
    });
    // Stopped by hand meanwhile (and perhaps started again): not this picture.
    if (generation == _generation && IsRecording()) StopRecording();
}
