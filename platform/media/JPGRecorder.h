#pragma once
// A still picture of the screen: keeps the newest committed frame and, when
// finished, writes it as one JPEG file in the background (through AtomicFile,
// so a crash leaves no half picture). Sound is ignored: a photo has none.
// Finishing before any frame was committed fails: there is nothing to keep.
#include "platform/media/MediaRecorder.h"
#include "platform/media/WrittenSignal.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Okavel {

class JPGRecorder : public MediaRecorder {
public:
    // file empty: a fresh name in the temporary folder.
    explicit JPGRecorder(std::filesystem::path file = {}, int quality = 90);

    void CommitFrame(const std::uint8_t* rgba, int width, int height, int pitch, double timestamp) override;
    // Keeps a frame's shared buffer (no copy) and its pixel order.
    void CommitFrame(const FramePixels& frame, double timestamp) override;
    void CommitSamples(const float*, int, double) override {}
    Task<std::string> FinishWriting() override;
    void WaitUntilWritten() override;

    int sampleRate() const override { return 0; }
    int channelCount() const override { return 0; }
    long long encodedFrames() const override { return _width > 0 ? 1 : 0; }
    const std::filesystem::path& file() const { return _file; }

private:
    std::filesystem::path _file;
    int _quality;
    // The newest picture: a publisher's buffer, or our own copy.
    std::shared_ptr<const std::vector<std::uint8_t>> _picture;
    const std::uint8_t* _pixels = nullptr;
    int _width = 0, _height = 0, _pitch = 0;
    FramePixels::Order _order = FramePixels::Order::RGBA;
    bool _finishing = false;
    Task<std::string> _result;
    std::shared_ptr<WrittenSignal> _done;
};

} // namespace Okavel
