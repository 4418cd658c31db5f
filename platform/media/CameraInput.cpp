#include "platform/media/CameraInput.h"

#include "platform/ui/FrameListeners.h"

namespace Okavel {

CameraInput::CameraInput(MediaRecorder& recorder, const RealtimeClock& clock)
    : _recorder(recorder), _clock(clock) {
    _listener = FrameListeners::Add([this](const FramePixels& frame) {
        // A frame read back late is placed at the moment it was drawn, in time with the sound.
        _recorder.CommitFrame(frame, _clock.Timestamp() - frame.delay);
        ++_committed;
    });
}

CameraInput::~CameraInput() {
    Dispose();
}

void CameraInput::Dispose() {
    if (_listener == 0) return;
    FrameListeners::Remove(_listener);
    _listener = 0;
}

} // namespace Okavel
