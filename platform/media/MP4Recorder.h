#pragma once
// Writes H.264 video and AAC sound into one MP4 file. Frames are copied into a
// small pool of buffers on the main thread and encoded on a worker thread of
// the recorder's own (the only thread that touches the encoders); when every
// buffer is still waiting for the encoder the frame is dropped and counted, so
// a slow machine records fewer frames instead of a slower game. Frames are
// placed by their timestamps on the frame rate's grid: a frame that lands on a
// slot already filled is skipped, a gap repeats the previous picture. Sound is
// never dropped. The key-frame interval is in seconds. A picture of another
// shape than the video's keeps its shape, letter- or pillar-boxed in black.
// A recording that got no picture at all fails: it would play nowhere.
#include "platform/media/MediaRecorder.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Okavel {

class MP4Recorder : public MediaRecorder {
public:
    struct Settings {
        int width = 1280, height = 720;
        int frameRate = 30;
        int sampleRate = 48000;
        int channelCount = 2;
        int videoBitRate = 0;     // 0: chosen from the picture size
        int keyframeInterval = 3; // seconds
        // Where the file goes; empty: a fresh name in the temporary folder.
        std::filesystem::path file;
        int bufferedFrames = 6;
        // libx264's speed preset and tuning. At a fixed bit rate a faster preset
        // trades picture quality for encoder time; "zerolatency" also drops the
        // look-ahead and B-frames, which a file does not need.
        std::string preset = "superfast";
        std::string tune;
        // Encoder threads; 0: chosen from the machine (at most 4, leaving cores to the game).
        int encoderThreads = 0;
    };

    MP4Recorder(int width, int height, int frameRate, int sampleRate, int channelCount, int videoBitRate = 0,
                int keyframeInterval = 3);
    explicit MP4Recorder(Settings settings);
    ~MP4Recorder() override;
    MP4Recorder(const MP4Recorder&) = delete;
    MP4Recorder& operator=(const MP4Recorder&) = delete;

    void CommitFrame(const std::uint8_t* rgba, int width, int height, int pitch, double timestamp) override;
    void CommitFrame(const FramePixels& frame, double timestamp) override;
    void CommitSamples(const float* interleaved, int frames, double timestamp) override;
    Task<std::string> FinishWriting() override;
    void WaitUntilWritten() override;

    int frameRate() const override { return _settings.frameRate; }
    int sampleRate() const override { return _settings.sampleRate; }
    int channelCount() const override { return _settings.channelCount; }
    long long droppedFrames() const override { return _dropped.load(); }
    long long encodedFrames() const override { return _encoded.load(); }
    // The threads the encoder uses for these settings on this machine.
    static int EncoderThreads(const Settings& settings);
    const std::filesystem::path& file() const { return _settings.file; }

    // Off-screen runs and tests, whose frames come faster than real time, wait
    // for a free buffer instead of dropping the frame. Process-wide.
    static void SetWaitForEncoder(bool wait);
    static bool WaitsForEncoder();

    // The H.264 encoder this machine's FFmpeg offers, preferring libx264.
    static std::string VideoEncoderName();

private:
    struct Job {
        enum class Kind { Frame, Samples, Finish } kind = Kind::Frame;
        long long slot = 0; // frames: position on the frame-rate grid
        int width = 0, height = 0;
        int pitch = 0;
        FramePixels::Order order = FramePixels::Order::RGBA;
        const std::uint8_t* source = nullptr; // in pixels or in shared
        std::vector<std::uint8_t> pixels;
        std::shared_ptr<const std::vector<std::uint8_t>> shared;
        std::vector<float> samples;
        static Job Of(Kind kind) {
            Job job;
            job.kind = kind;
            return job;
        }
    };
    class Encoder;

    void Run();
    void Push(Job job);

    Settings _settings;
    std::unique_ptr<Encoder> _encoder; // worker only
    Task<std::string> _result;
    bool _finishing = false;  // main thread
    long long _lastSlot = -1; // main thread
    std::atomic<long long> _dropped{0};
    std::atomic<long long> _encoded{0};
    std::atomic<bool> _abandon{false};

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _written;
    std::condition_variable _returned;
    bool _done = false;
    std::deque<Job> _jobs;
    std::vector<std::vector<std::uint8_t>> _spare;
    int _framesOut = 0; // frame buffers handed out and not yet back
    std::thread _worker;
};

} // namespace Okavel
