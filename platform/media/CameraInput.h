#pragma once
// Feeds a recorder with the main camera's frames as the renderer publishes them
// (FrameListeners), stamped by the recording's clock. Disposing (or
// destroying) the input stops it.
#include "platform/media/MediaRecorder.h"
#include "platform/media/RealtimeClock.h"

namespace Okavel {

class CameraInput {
public:
    // The renderer draws the main camera, so its picture is the one recorded.
    CameraInput(MediaRecorder& recorder, const RealtimeClock& clock);
    ~CameraInput();
    CameraInput(const CameraInput&) = delete;
    CameraInput& operator=(const CameraInput&) = delete;

    void Dispose();
    long long committedFrames() const { return _committed; }

private:
    MediaRecorder& _recorder;
    const RealtimeClock& _clock;
    int _listener = 0;
    long long _committed = 0;
};

} // namespace Okavel
