#pragma once
// Decodes a video ahead of its clock on a thread of its own, so that the main
// thread only picks up finished pictures. The worker fills a small queue of
// RGBA pictures (it waits while the queue is full) and hands over the sound
// decoded on the way; the main thread takes the picture due at its clock.
// Seek drops everything queued and restarts the worker at the new time; the
// destructor stops and joins the worker. Only the worker touches the decoder:
// it also opens the file, which reads and decodes enough of it to take tens of
// milliseconds, so choosing a video never stalls the main thread either.
#include "platform/media/VideoDecoder.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Okavel {

class VideoDecodeWorker {
public:
    struct Frame {
        double time = 0;
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };

    // Opens the file on the worker; Failed tells when it cannot be decoded.
    static std::unique_ptr<VideoDecodeWorker> Start(const std::filesystem::path& path, int audioRate,
                                                    int audioChannels, double startSeconds,
                                                    size_t queueDepth = 4);
    ~VideoDecodeWorker();
    VideoDecodeWorker(const VideoDecodeWorker&) = delete;
    VideoDecodeWorker& operator=(const VideoDecodeWorker&) = delete;

    // True, with the reason, once the worker found that the file cannot be decoded.
    bool Failed(std::string& reason) const;

    // Drops the queued pictures and sound; the next picture is the one showing at seconds.
    void Seek(double seconds);
    // The newest queued picture due at seconds, into out (false when none is new).
    // The first picture after a start or a seek is due at once. With wait, blocks
    // until the worker has decoded past seconds or reached the end, so the
    // answer is exact (off-screen renders and tests); without, never blocks.
    bool TakeFrameDue(double seconds, bool wait, Frame& out);
    // Appends the sound decoded since the last call, in the mixer's format.
    void TakeAudio(std::vector<float>& out);
    // Pictures decoded since the start, for tests and benchmarks.
    long long DecodedFrames() const;
    // Asks the worker to stop without waiting for it; Finished tells when it has,
    // after which destroying it returns at once.
    void RequestStop();
    bool Finished() const;

private:
    VideoDecodeWorker() = default;
    void Run();
    void Open();
    void Decode(std::unique_lock<std::mutex>& lock);
    void KeepSpare(std::vector<std::uint8_t> buffer);

    std::filesystem::path _path;
    int _audioRate = 0, _audioChannels = 0;
    std::unique_ptr<VideoDecoder> _decoder;
    size_t _depth = 4;

    mutable std::mutex _mutex;
    std::condition_variable _wake;    // to the worker: room in the queue, a seek, or stop
    std::condition_variable _decoded; // to the main thread: a picture or the end
    std::deque<Frame> _frames;
    std::vector<float> _audio;
    std::vector<std::vector<std::uint8_t>> _spare; // picture buffers to reuse
    double _seekTarget = 0;
    long long _generation = 0; // a seek starts a new generation
    bool _seekPending = true;
    bool _shownSinceSeek = false;
    bool _ended = false;
    bool _failed = false;
    std::string _failure;
    bool _stopping = false;
    bool _finished = false;
    long long _decodedFrames = 0;
    std::thread _thread;
};

} // namespace Okavel
