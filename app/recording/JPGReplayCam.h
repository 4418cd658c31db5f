#pragma once
// A photo of the screen: the main camera's picture as a JPEG named
// `screenname` in the persistent data folder, one file that each picture
// replaces, its path in "Path" and "SharePath" as the video recorders do.
// StartRecording keeps the newest drawn frame and StopRecording writes it;
// TakePicture does both around the next drawn frame, for a single button.
#include "app/recording/ScreenRecorderScript.h"

#include <filesystem>
#include <string>

class JPGReplayCam : public ScreenRecorderScript {
    OKAVEL_COMPONENT(JPGReplayCam, ScreenRecorderScript)
public:
    std::string screenname = "Okavelscreen.jpg";
    // A picture waits this long for a drawn frame before it gives up (logged).
    double frameTimeout = 1.0;

    void StartRecording();
    void StopRecording() override;
    void TakePicture();

    // "<persistent data folder>/<screenname>", ".jpg" added when the name has
    // no JPEG extension; empty when the name is not a plain file name.
    static std::filesystem::path PictureFile(const std::string& screenname);

    static void Describe(Okavel::TypeBuilder<JPGReplayCam>& t) {
        t.Field("screenname", &JPGReplayCam::screenname).Field("frameTimeout", &JPGReplayCam::frameTimeout);
        t.Operation("StartRecording", &JPGReplayCam::StartRecording)
            .Operation("StopRecording", &JPGReplayCam::StopRecording)
            .Operation("TakePicture", &JPGReplayCam::TakePicture);
    }

private:
    Okavel::Routine StopAfterFrame(long long generation);
    std::filesystem::path _picture;
    long long _generation = 0;
};
