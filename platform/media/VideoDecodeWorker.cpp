#include "platform/media/VideoDecodeWorker.h"

#include <algorithm>
#include <utility>

namespace Okavel {

namespace {
constexpr double epsilon = 1e-6;
} // namespace

std::unique_ptr<VideoDecodeWorker> VideoDecodeWorker::Start(const std::filesystem::path& path, int audioRate,
                                                            int audioChannels, double startSeconds,
                                                            size_t queueDepth) {
    auto worker = std::unique_ptr<VideoDecodeWorker>(new VideoDecodeWorker());
    worker->_path = path;
    worker->_audioRate = audioRate;
    worker->_audioChannels = audioChannels;
    worker->_depth = std::max<size_t>(1, queueDepth);
    worker->_seekTarget = std::max(0.0, startSeconds);
    worker->_thread = std::thread([w = worker.get()] { w->Run(); });
    return worker;
}

void VideoDecodeWorker::Open() {
    std::string error;
    auto decoder = VideoDecoder::Open(_path, _audioRate, _audioChannels, error);
    std::lock_guard lock(_mutex);
    if (!decoder) {
        _failed = true;
        _failure = error;
        _ended = true;
        _decoded.notify_all();
        return;
    }
    _decoder = std::move(decoder);
}

bool VideoDecodeWorker::Failed(std::string& reason) const {
    std::lock_guard lock(_mutex);
    if (_failed) reason = _failure;
    return _failed;
}

VideoDecodeWorker::~VideoDecodeWorker() {
    RequestStop();
    if (_thread.joinable()) _thread.join();
}

void VideoDecodeWorker::RequestStop() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _decoded.notify_all();
}

bool VideoDecodeWorker::Finished() const {
    std::lock_guard lock(_mutex);
    return _finished;
}

void VideoDecodeWorker::Seek(double seconds) {
    {
        std::lock_guard lock(_mutex);
        for (auto& f : _frames)
            KeepSpare(std::move(f.rgba));
        _frames.clear();
        _audio.clear();
        _seekTarget = std::max(0.0, seconds);
        _seekPending = true;
        _shownSinceSeek = false;
        _ended = false;
        ++_generation;
    }
    _wake.notify_all();
}

void VideoDecodeWorker::Run() {
    Open();
    std::unique_lock lock(_mutex);
    Decode(lock);
    _finished = true;
}

void VideoDecodeWorker::Decode(std::unique_lock<std::mutex>& lock) {
    if (_failed) return;
    while (true) {
        _wake.wait(lock,
                   [this] { return _stopping || _seekPending || (!_ended && _frames.size() < _depth); });
        if (_stopping) return;
        const long long generation = _generation;
        const bool seeking = std::exchange(_seekPending, false);
        const double target = _seekTarget;
        std::vector<std::uint8_t> buffer;
        if (!_spare.empty()) {
            buffer = std::move(_spare.back());
            _spare.pop_back();
        }
        lock.unlock();

        // The decoding itself runs unlocked; a seek meanwhile makes its result stale.
        bool have;
        if (seeking) {
            _decoder->Seek(target);
            have = _decoder->Advance();
            // Pictures before the target only bring the decoder up to it.
            while (have) {
                auto next = _decoder->NextTime();
                if (!next || *next > target + epsilon) break;
                have = _decoder->Advance();
            }
        } else {
            have = _decoder->Advance();
        }
        Frame frame;
        if (have) {
            frame.time = _decoder->CurrentTime();
            frame.width = _decoder->width();
            frame.height = _decoder->height();
            frame.rgba = std::move(buffer);
            _decoder->ConvertInto(frame.rgba);
        }
        std::vector<float> sound = std::move(_decoder->PendingAudio());
        _decoder->PendingAudio().clear();

        lock.lock();
        if (generation != _generation) {
            if (have) KeepSpare(std::move(frame.rgba));
            continue;
        }
        if (have) {
            _frames.push_back(std::move(frame));
            ++_decodedFrames;
        } else {
            _ended = true;
        }
        _audio.insert(_audio.end(), sound.begin(), sound.end());
        _decoded.notify_all();
    }
}

void VideoDecodeWorker::KeepSpare(std::vector<std::uint8_t> buffer) {
    if (_spare.size() < _depth) _spare.push_back(std::move(buffer));
}

bool VideoDecodeWorker::TakeFrameDue(double seconds, bool wait, Frame& out) {
    std::unique_lock lock(_mutex);
    if (wait) {
        // Exact: the answer is known once a queued picture lies past the clock
        // (or the first one after a seek has come, or the video has ended).
        _decoded.wait(lock, [&] {
            if (_ended || _stopping) return true;
            if (_frames.empty()) return false;
            if (!_shownSinceSeek) return true;
            return _frames.back().time > seconds + epsilon || _frames.size() >= _depth;
        });
    }
    bool took = false;
    while (!_frames.empty() && (!_shownSinceSeek || _frames.front().time <= seconds + epsilon)) {
        if (took) KeepSpare(std::move(out.rgba));
        out = std::move(_frames.front());
        _frames.pop_front();
        _shownSinceSeek = true;
        took = true;
        if (wait && _frames.empty() && !_ended) {
            // The picture after this one may also be due; let the worker decide.
            _wake.notify_all();
            _decoded.wait(lock, [&] { return !_frames.empty() || _ended || _stopping; });
        }
    }
    if (took) _wake.notify_all();
    return took;
}

void VideoDecodeWorker::TakeAudio(std::vector<float>& out) {
    std::lock_guard lock(_mutex);
    out.insert(out.end(), _audio.begin(), _audio.end());
    _audio.clear();
}

long long VideoDecodeWorker::DecodedFrames() const {
    std::lock_guard lock(_mutex);
    return _decodedFrames;
}

} // namespace Okavel
