#pragma once
// A recorder takes frames and sample blocks on the main thread and writes them
// to one file. Committing never blocks the game: a recorder that cannot keep
// up drops frames (and counts them) rather than stall the frame. Finishing
// completes the file in the background; the task yields the written path, or
// fails with the reason (a folder that cannot be written, a full disk), in
// which case no file is left behind.
#include "platform/core/Task.h"
#include "platform/ui/FrameListeners.h"

#include <cstdint>
#include <string>

namespace Okavel {

class MediaRecorder {
public:
    virtual ~MediaRecorder() = default;

    // RGBA rows from the top; timestamp from the recording's RealtimeClock.
    virtual void CommitFrame(const std::uint8_t* rgba, int width, int height, int pitch,
                             double timestamp) = 0;
    // A published frame, in its own pixel order; a recorder that keeps frames
    // may hold the frame's shared buffer instead of copying it. By default the
    // frame is handed on as RGBA (converted when it is not).
    virtual void CommitFrame(const FramePixels& frame, double timestamp);
    // Interleaved frames in the recorder's channel count.
    virtual void CommitSamples(const float* interleaved, int frames, double timestamp) = 0;
    // Once; later commits are ignored.
    virtual Task<std::string> FinishWriting() = 0;

    // Blocks until a finishing recorder is done: for off-screen runs and tests
    // that must see the file, never for the game's frame loop.
    virtual void WaitUntilWritten() = 0;

    virtual int frameRate() const { return 0; }
    virtual int sampleRate() const = 0;
    virtual int channelCount() const = 0;
    // Frames let go because the encoder was behind.
    virtual long long droppedFrames() const { return 0; }
    virtual long long encodedFrames() const { return 0; }
};

} // namespace Okavel
