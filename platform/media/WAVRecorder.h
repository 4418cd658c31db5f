#pragma once
// Keeps the committed sound in memory and writes it as a 16-bit WAV file when
// finished (in the background). Frames are ignored: a WAV has no picture.
#include "platform/media/MediaRecorder.h"
#include "platform/media/WrittenSignal.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Okavel {

class WAVRecorder : public MediaRecorder {
public:
    // file empty: a fresh name in the temporary folder.
    WAVRecorder(int sampleRate, int channelCount, std::filesystem::path file = {});

    void CommitFrame(const std::uint8_t*, int, int, int, double) override {}
    void CommitFrame(const FramePixels&, double) override {}
    void CommitSamples(const float* interleaved, int frames, double timestamp) override;
    Task<std::string> FinishWriting() override;
    void WaitUntilWritten() override;

    int sampleRate() const override { return _sampleRate; }
    int channelCount() const override { return _channelCount; }
    const std::filesystem::path& file() const { return _file; }

private:
    int _sampleRate, _channelCount;
    std::filesystem::path _file;
    std::vector<float> _samples;
    bool _finishing = false;
    Task<std::string> _result;
    std::shared_ptr<WrittenSignal> _done;
};

} // namespace Okavel
