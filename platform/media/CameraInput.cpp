#include "platform/media/CameraInput.h"

#include "platform/ui/FrameListeners.h"

namespace Okavel {

CameraInput::CameraInput(MediaRecorder& recorder, const RealtimeClock& clock)
    : _recorder(recorder), _clock(clock) {
    _listener = FrameListeners::Add([this](const FramePixels& frame) {
        _recorder.CommitFrame(frame, _clock.Timestamp());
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
