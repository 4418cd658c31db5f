/*
 * Samples gather in one growing buffer until FinishWriting moves them into an audio clip and posts
 * a job to the shared task pool, which encodes and writes the file. The outcome reaches the caller
 * through the returned task, while WaitUntilWritten blocks on the signal set when the job is done.
 */
#include "platform/media/WAVRecorder.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>

namespace Okavel {

WAVRecorder::WAVRecorder(int sampleRate, int channelCount, std::filesystem::path file)
    : _sampleRate(sampleRate), _channelCount(channelCount), _file(std::move(file)) {
    if (sampleRate <= 0 || channelCount <= 0 || channelCount > 8)
        throw ArgumentOutOfRangeException("WAVRecorder: sample rate or channel count");
    if (_file.empty()) {
        static std::atomic<int> counter{0};
        // The process id keeps programs apart and the counter keeps recorders within one program
        // apart, as in okavel-recording-4321-0.wav and okavel-recording-4321-1.wav.
        _file = std::filesystem::temp_directory_path() /
                fmt::format("okavel-recording-{}-{}.wav", ::getpid(), counter.fetch_add(1));
    }
}

void WAVRecorder::CommitSamples(const float* interleaved, int frames, double) {
    // Once finishing has begun the buffer has been handed over, so late samples are dropped.
    if (_finishing || !interleaved || frames <= 0) return;
    // A frame holds one sample per channel: 480 stereo frames append 960 floats. The cast makes
    // the product a size_t, so a large count does not overflow int.
    _samples.insert(_samples.end(), interleaved, interleaved + static_cast<size_t>(frames) * _channelCount);
}

Task<std::string> WAVRecorder::FinishWriting() {
    // A repeated call gets the same task and does not write the file twice.
    if (_finishing) return _result;
    _finishing = true;
    _done = std::make_shared<WrittenSignal>();
    if (_samples.empty()) {
        _result.SetError(
            std::make_exception_ptr(IOException("WAVRecorder: nothing was recorded (no sound)")));
        _done->Set();
        return _result;
    }
    auto clip = AudioClip::FromSamples("recording", std::move(_samples), _channelCount, _sampleRate);
    _samples = {};
    auto file = _file;
    auto result = _result;
    // The job captures copies and not this, so it does not depend on the recorder outliving it.
    TaskPool::Shared().Post([clip, file, result, done = _done]() mutable {
        try {
            auto bytes = WavFile::Encode(*clip, WavSampleFormat::Pcm16);
            AtomicFile::Write(file,
                              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            result.SetValue(file.string());
        } catch (const std::exception& e) {
            result.SetError(std::make_exception_ptr(IOException(std::string("WAVRecorder: ") + e.what())));
        }
        // Set after the result on success and on a caught error alike, so a waiter that wakes
        // finds the outcome in place.
        done->Set();
    });
    return _result;
}

void WAVRecorder::WaitUntilWritten() {
    if (!_done) return;
    _done->Wait();
}

} // namespace Okavel
