/*
 * Holds one picture at a time and turns it into a JPEG file on a TaskPool job. Each accepted
 * CommitFrame replaces the picture before it, either by copying raw pixels or by sharing the
 * publisher's buffer. FinishWriting closes the recorder to more frames, hands the picture to the
 * job and returns the task that job settles. WaitUntilWritten blocks on a signal set once the
 * outcome is known.
 */
#include "platform/media/JPGRecorder.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/media/JPEGEncoder.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace Okavel {

// The process id keeps two running processes apart, the counter two recorders within one process.
JPGRecorder::JPGRecorder(std::filesystem::path file, int quality)
    : _file(std::move(file)), _quality(quality) {
    if (_file.empty()) {
        static std::atomic<int> counter{0};
        _file = std::filesystem::temp_directory_path() /
                fmt::format("okavel-picture-{}-{}.jpg", ::getpid(), counter.fetch_add(1));
    }
}

void JPGRecorder::CommitFrame(const std::uint8_t* rgba, int width, int height, int pitch, double) {
    if (_finishing || !rgba || width <= 0 || height <= 0 || pitch < width * 4) return;
    const size_t row = static_cast<size_t>(width) * 4;
    // Rows are packed while copying, so padding in the caller's pitch is dropped and _pitch
    // becomes width * 4.
    auto copy = std::make_shared<std::vector<std::uint8_t>>(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(copy->data() + row * y, rgba + static_cast<size_t>(pitch) * y, row);
    // Taken before the move empties copy; the bytes themselves stay where they are.
    _pixels = copy->data();
    _picture = std::move(copy);
    _width = width;
    _height = height;
    _pitch = static_cast<int>(row);
    _order = FramePixels::Order::RGBA;
}

void JPGRecorder::CommitFrame(const FramePixels& frame, double timestamp) {
    if (!frame.buffer) {
        if (frame.order == FramePixels::Order::RGBA)
            CommitFrame(frame.rgba, frame.width, frame.height, frame.pitch, timestamp);
        else
            MediaRecorder::CommitFrame(frame, timestamp);
        return;
    }
    if (_finishing || !frame.rgba || frame.width <= 0 || frame.height <= 0 || frame.pitch < frame.width * 4)
        return;
    _picture = frame.buffer;
    _pixels = frame.rgba;
    _width = frame.width;
    _height = frame.height;
    _pitch = frame.pitch;
    _order = frame.order;
}

Task<std::string> JPGRecorder::FinishWriting() {
    if (_finishing) return _result;
    _finishing = true;
    _done = std::make_shared<WrittenSignal>();
    // The width leaves zero only when a frame is accepted, so it doubles as the sign that there is
    // a picture.
    if (_width == 0) {
        _result.SetError(std::make_exception_ptr(IOException("JPGRecorder: no picture was drawn")));
        _done->Set();
        return _result;
    }
    const auto layout =
        _order == FramePixels::Order::BGRA ? JPEGEncoder::Layout::BGRA : JPEGEncoder::Layout::RGBA;
    TaskPool::Shared().Post([picture = std::move(_picture), pixels = _pixels, width = _width,
                             height = _height, pitch = _pitch, layout, quality = _quality, file = _file,
                             result = _result, done = _done]() mutable {
        try {
            // pixels lie in picture, which this job keeps alive until encoded.
            auto bytes =
                JPEGEncoder::Encode(picture ? pixels : nullptr, width, height, pitch, quality, layout);
            AtomicFile::Write(file, bytes);
            result.SetValue(file.string());
        } catch (const std::exception& e) {
            result.SetError(std::make_exception_ptr(IOException(std::string("JPGRecorder: ") + e.what())));
        }
        // Set after success and failure alike, or WaitUntilWritten would hang on a failed write.
        done->Set();
    });
    _picture.reset();
    return _result;
}

// Before FinishWriting there is no signal, so this returns at once.
void JPGRecorder::WaitUntilWritten() {
    if (!_done) return;
    _done->Wait();
}

} // namespace Okavel
