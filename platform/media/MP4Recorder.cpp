/*
 * Queues pictures and sound as jobs and has one worker thread encode them into an MP4 file.
 * CommitFrame and CommitSamples push jobs, Run takes them in order and passes them to Encoder, and
 * the Finish job ends the loop. _mutex guards the queue, the spare pixel buffers, the count of
 * frames in flight and _done. After a failure Run keeps emptying the queue without encoding, so
 * buffers still come back and waiting callers wake. The outcome reaches the caller through the
 * task from FinishWriting.
 */
#include "platform/media/MP4Recorder.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/media/FFmpegLog.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace Okavel {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Process id and counter together keep names apart between processes and between recorders in one
// process.
std::filesystem::path FreshTemporaryFile() {
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           fmt::format("okavel-recording-{}-{}.mp4", ::getpid(), counter.fetch_add(1));
}

// Bits per second that keep a screen recording sharp at this size and rate.
int DefaultBitRate(int width, int height, int frameRate) {
    // A tenth of a bit per pixel: 1280 x 720 at 30 frames/s gives 2,764,800, within the limits of
    // 0.5 and 20 million.
    return std::clamp(width * height * frameRate / 10, 500'000, 20'000'000);
}

} // namespace

// Everything FFmpeg: the container, both encoders and the colour conversion.
// Made, used and freed on the worker only.
class MP4Recorder::Encoder {
public:
    explicit Encoder(const Settings& s) : _s(s) {}
    ~Encoder() { Close(); }

    // Throws with the reason when the file or an encoder cannot be opened.
    void Open() {
        Check(avformat_alloc_output_context2(&_format, nullptr, "mp4", _s.file.string().c_str()),
              "container");
        // Both streams must exist, with their parameters filled from opened encoders, before the
        // header is written below.
        OpenVideo();
        OpenAudio();
        Check(avio_open(&_format->pb, _s.file.string().c_str(), AVIO_FLAG_WRITE),
              "cannot write " + _s.file.string());
        // A recording of the child is this account's alone, from its first byte.
        std::error_code ignored;
        std::filesystem::permissions(_s.file, std::filesystem::perms::group_all | std::filesystem::perms::others_all,
                                     std::filesystem::perm_options::remove, ignored);
        Check(avformat_write_header(_format, nullptr), "header");
        _frame = av_frame_alloc();
        _frame->format = AV_PIX_FMT_YUV420P;
        _frame->width = _s.width;
        _frame->height = _s.height;
        Check(av_frame_get_buffer(_frame, 0), "picture buffer");
        _packet = av_packet_alloc();
    }

    void Picture(const Job& job) {
        const AVPixelFormat order = job.order == FramePixels::Order::BGRA ? AV_PIX_FMT_BGRA : AV_PIX_FMT_RGBA;
        const Fit fit = FitInside(job.width, job.height);
        // Hands back the same scaler while sizes and pixel order stay unchanged, and builds a new
        // one when a picture differs.
        _sws = sws_getCachedContext(_sws, job.width, job.height, order, fit.width, fit.height,
                                    AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!_sws) throw std::runtime_error("colour conversion");
        // The encoder may still hold a reference to the last picture's buffer; writing into it
        // would alter a picture not yet encoded.
        Check(av_frame_make_writable(_frame), "picture buffer");
        // The frame is reused, so without this an earlier picture of another shape would show
        // through in the bars.
        if (fit.width != _s.width || fit.height != _s.height) Blacken();
        const std::uint8_t* src[1] = {job.source};
        int srcStride[1] = {job.pitch};
        // Moves each plane's start to the fitted rectangle. Chroma planes are half size both ways,
        // so fit.x = 160 means 160 bytes into luma and 80 into chroma.
        std::uint8_t* dst[3] = {_frame->data[0] + fit.y * _frame->linesize[0] + fit.x,
                                _frame->data[1] + fit.y / 2 * _frame->linesize[1] + fit.x / 2,
                                _frame->data[2] + fit.y / 2 * _frame->linesize[2] + fit.x / 2};
        sws_scale(_sws, src, srcStride, 0, job.height, dst, _frame->linesize);
        // A gap in the timestamps repeats this picture's predecessor by leaving the slot empty;
        // players hold the last picture until the next one is due.
        if (job.slot <= _lastSlot) return;
        _lastSlot = job.slot;
        // The encoder's time base is one slot, so the slot number is the timestamp as it stands.
        _frame->pts = job.slot;
        Send(_video, _videoStream, _frame);
    }

    void Samples(const std::vector<float>& interleaved) {
        // Commits come in arbitrary lengths; what does not fill a block waits here for the next
        // call or for Finish.
        _pending.insert(_pending.end(), interleaved.begin(), interleaved.end());
        EncodeAudio(false);
    }

    void Finish() {
        // A video without a single picture plays nowhere: it is no recording.
        if (_lastSlot < 0) throw std::runtime_error("nothing was recorded (no picture drawn)");
        // The order matters: the leftover sound goes in first, then null frames drain both
        // encoders, and only then may the trailer close the container.
        EncodeAudio(true);
        Send(_video, _videoStream, nullptr);
        Send(_audio, _audioStream, nullptr);
        Check(av_write_trailer(_format), "trailer");
        // Output is buffered, so a failed write can surface late; the stream's error and the
        // result of closing are both checked before the recording counts as good.
        if (_format->pb->error < 0) Check(_format->pb->error, "write");
        avio_flush(_format->pb);
        int closed = avio_closep(&_format->pb);
        Check(closed, "closing the file");
    }

private:
    // Where a picture of another shape goes in the video's: as large as fits,
    // centred, on even pixels for 4:2:0; the rest is black (letter- or pillar-box).
    struct Fit {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // Compares the two shapes by cross products, which avoids rounding. A 1000 x 1000 picture in a
    // 1280 x 720 video has across = 720,000 and down = 1,280,000, so the height stays 720, the
    // width becomes 720,000 / 1000 = 720 and x = 280. A 2000 x 1000 picture instead gets height
    // 640 and y = 40.
    Fit FitInside(int width, int height) const {
        Fit fit{0, 0, _s.width, _s.height};
        const long long across = static_cast<long long>(width) * _s.height;
        const long long down = static_cast<long long>(height) * _s.width;
        if (across > down)
            fit.height = std::max(2, static_cast<int>(down / width) & ~1);
        else if (across < down)
            fit.width = std::max(2, static_cast<int>(across / height) & ~1);
        fit.x = (_s.width - fit.width) / 2 & ~1;
        fit.y = (_s.height - fit.height) / 2 & ~1;
        return fit;
    }
    // Black in limited-range YUV is luma 16 with both chroma planes at 128. Rows are filled one by
    // one because linesize may be longer than the visible width.
    void Blacken() {
        for (int y = 0; y < _s.height; ++y)
            std::memset(_frame->data[0] + y * _frame->linesize[0], 16, static_cast<size_t>(_s.width));
        for (int plane = 1; plane < 3; ++plane)
            for (int y = 0; y < _s.height / 2; ++y)
                std::memset(_frame->data[plane] + y * _frame->linesize[plane], 128,
                            static_cast<size_t>(_s.width / 2));
    }

    static void Check(int code, const std::string& what) {
        if (code < 0) throw std::runtime_error(fmt::format("{}: {}", what, AvError(code)));
    }

    void OpenVideo() {
        const AVCodec* codec = avcodec_find_encoder_by_name(VideoEncoderName().c_str());
        if (!codec) throw std::runtime_error("no H.264 encoder");
        _video = avcodec_alloc_context3(codec);
        _video->width = _s.width;
        _video->height = _s.height;
        _video->pix_fmt = AV_PIX_FMT_YUV420P;
        _video->time_base = AVRational{1, _s.frameRate};
        _video->framerate = AVRational{_s.frameRate, 1};
        _video->bit_rate =
            _s.videoBitRate > 0 ? _s.videoBitRate : DefaultBitRate(_s.width, _s.height, _s.frameRate);
        // The setting is in seconds, the encoder counts pictures: 3 s at 30 frames/s is 90. An
        // interval of zero becomes 1, making each picture a key frame.
        _video->gop_size = std::max(1, _s.keyframeInterval * _s.frameRate);
        _video->thread_count = EncoderThreads(_s);
        // MP4 keeps the codec's setup data in the container's header rather than in the stream,
        // and the encoder must know this before it is opened.
        if (_format->oformat->flags & AVFMT_GLOBALHEADER) _video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // Preset and tune are set as libx264's private options, so the other encoders run without
        // them.
        if (std::string(codec->name) == "libx264") {
            av_opt_set(_video->priv_data, "preset", _s.preset.c_str(), 0);
            if (!_s.tune.empty()) av_opt_set(_video->priv_data, "tune", _s.tune.c_str(), 0);
        }
        Check(avcodec_open2(_video, codec, nullptr), "video encoder");
        _videoStream = avformat_new_stream(_format, nullptr);
        _videoStream->time_base = _video->time_base;
        _videoStream->avg_frame_rate = _video->framerate;
        Check(avcodec_parameters_from_context(_videoStream->codecpar, _video), "video stream");
    }

    void OpenAudio() {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec) throw std::runtime_error("no AAC encoder");
        _audio = avcodec_alloc_context3(codec);
        _audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        _audio->sample_rate = _s.sampleRate;
        av_channel_layout_default(&_audio->ch_layout, _s.channelCount);
        _audio->bit_rate = 64'000 * _s.channelCount;
        _audio->time_base = AVRational{1, _s.sampleRate};
        if (_format->oformat->flags & AVFMT_GLOBALHEADER) _audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        Check(avcodec_open2(_audio, codec, nullptr), "audio encoder");
        _audioStream = avformat_new_stream(_format, nullptr);
        _audioStream->time_base = _audio->time_base;
        Check(avcodec_parameters_from_context(_audioStream->codecpar, _audio), "audio stream");
        _samples = av_frame_alloc();
        _samples->format = AV_SAMPLE_FMT_FLTP;
        _samples->sample_rate = _s.sampleRate;
        av_channel_layout_copy(&_samples->ch_layout, &_audio->ch_layout);
        // A frame size of zero means the encoder takes any length; 1024 is then used, and
        // EncodeAudio must choose the same block or it would overrun this buffer.
        _samples->nb_samples = _audio->frame_size > 0 ? _audio->frame_size : 1024;
        Check(av_frame_get_buffer(_samples, 0), "sound buffer");
    }

    // Cuts the pending sound into encoder blocks and splits the interleaved channels into planes.
    // With 5000 stereo floats and blocks of 1024, two blocks use 4096 floats and 904 stay pending;
    // when last is true, those 452 frames go out as a third block filled up with zeros.
    void EncodeAudio(bool last) {
        const int channels = _s.channelCount;
        const int block = _audio->frame_size > 0 ? _audio->frame_size : 1024;
        size_t at = 0;
        while (_pending.size() - at >= static_cast<size_t>(block) * channels ||
               (last && _pending.size() > at)) {
            const int n = std::min<int>(block, static_cast<int>((_pending.size() - at) / channels));
            Check(av_frame_make_writable(_samples), "sound buffer");
            // A short last block is padded with silence: the encoder takes whole blocks only.
            for (int c = 0; c < channels; ++c) {
                auto* plane = reinterpret_cast<float*>(_samples->data[c]);
                for (int i = 0; i < block; ++i)
                    plane[i] = i < n ? _pending[at + static_cast<size_t>(i) * channels + c] : 0.0f;
            }
            // Counted in samples, matching the 1 / sampleRate time base. Sound is thus placed by
            // how much came before it, not by the commit's timestamp.
            _samples->pts = _audioPts;
            _audioPts += block;
            at += static_cast<size_t>(n) * channels;
            Send(_audio, _audioStream, _samples);
            if (n < block) break;
        }
        // Erased once after the loop, so the remaining samples are shifted a single time however
        // many blocks went out.
        _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(at));
    }

    // Feeds one frame, or null to drain the encoder, and writes the packets that are ready. A
    // frame may yield none or several: EAGAIN means the encoder wants more input first, EOF that
    // it is drained.
    void Send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
        Check(avcodec_send_frame(codec, frame), "encoding");
        for (;;) {
            int got = avcodec_receive_packet(codec, _packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
            Check(got, "encoding");
            // Writing the header may have changed the stream's time base, so it can differ from
            // the encoder's.
            av_packet_rescale_ts(_packet, codec->time_base, stream->time_base);
            _packet->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank, so it needs no unref
            // before the next receive.
            Check(av_interleaved_write_frame(_format, _packet), "write");
        }
    }

    // Also works after an Open that failed halfway: the pointers start null, which FFmpeg's free
    // calls accept, and after Finish the file is already closed and pb null.
    void Close() {
        if (_format && _format->pb) avio_closep(&_format->pb);
        avformat_free_context(_format);
        _format = nullptr;
        avcodec_free_context(&_video);
        avcodec_free_context(&_audio);
        av_frame_free(&_frame);
        av_frame_free(&_samples);
        av_packet_free(&_packet);
        sws_freeContext(_sws);
        _sws = nullptr;
    }

    // A reference to the recorder's own settings, which must therefore outlive the encoder.
    const Settings& _s;
    AVFormatContext* _format = nullptr;
    AVCodecContext* _video = nullptr;
    AVCodecContext* _audio = nullptr;
    AVStream* _videoStream = nullptr;
    AVStream* _audioStream = nullptr;
    AVFrame* _frame = nullptr;
    AVFrame* _samples = nullptr;
    AVPacket* _packet = nullptr;
    SwsContext* _sws = nullptr;
    std::vector<float> _pending;
    long long _audioPts = 0;
    // Starts at -1 so that slot 0 is accepted; still being negative tells Finish that no picture
    // was encoded.
    long long _lastSlot = -1;
};

namespace {
std::atomic<bool> waitForEncoder{false};
[[maybe_unused]] const bool waitReset = ProcessState::AddReset(
    ProcessState::Stage::Core, "recorders' encoder wait", [] { waitForEncoder = false; });
} // namespace

void MP4Recorder::SetWaitForEncoder(bool wait) {
    waitForEncoder = wait;
}

bool MP4Recorder::WaitsForEncoder() {
    return waitForEncoder;
}

int MP4Recorder::EncoderThreads(const Settings& settings) {
    if (settings.encoderThreads > 0) return settings.encoderThreads;
    // The main thread, the sound and the decoders keep theirs; 1080p at 30 frames/s needs no more than 4.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // Eight cores give 4 threads, four give 2. The lower limit also covers hardware_concurrency
    // returning 0 when the count is unknown.
    return std::clamp(cores - 2, 1, 4);
}

std::string MP4Recorder::VideoEncoderName() {
    // Tried in order of preference. A name found here only means that FFmpeg was built with that
    // encoder; it can still refuse to open, which OpenVideo reports.
    for (const char* name : {"libx264", "libopenh264", "h264_v4l2m2m"})
        if (avcodec_find_encoder_by_name(name)) return name;
    const AVCodec* any = avcodec_find_encoder(AV_CODEC_ID_H264);
    return any ? any->name : "";
}

MP4Recorder::MP4Recorder(int width, int height, int frameRate, int sampleRate, int channelCount,
                         int videoBitRate, int keyframeInterval)
    : MP4Recorder([&] {
          Settings s;
          s.width = width;
          s.height = height;
          s.frameRate = frameRate;
          s.sampleRate = sampleRate;
          s.channelCount = channelCount;
          s.videoBitRate = videoBitRate;
          s.keyframeInterval = keyframeInterval;
          return s;
      }()) {}

MP4Recorder::MP4Recorder(Settings settings) : _settings(std::move(settings)) {
    if (_settings.width <= 0 || _settings.height <= 0 || _settings.frameRate <= 0 ||
        _settings.sampleRate <= 0 || _settings.channelCount <= 0 || _settings.channelCount > 8)
        throw ArgumentOutOfRangeException("MP4Recorder: size, frame rate, sample rate or channel count");
    // 4:2:0 pictures have even sides.
    _settings.width &= ~1;
    _settings.height &= ~1;
    // With no buffer allowed, each frame would be dropped, or CommitFrame would wait forever when
    // set to wait.
    _settings.bufferedFrames = std::max(1, _settings.bufferedFrames);
    if (_settings.file.empty()) _settings.file = FreshTemporaryFile();
    QuietFFmpegLog();
    // This only stores the settings. Files and codecs are opened on the worker, so their failures
    // arrive through the task and not as an exception here.
    _encoder = std::make_unique<Encoder>(_settings);
    // Started last, since Run uses the settings and the encoder straight away.
    _worker = std::thread([this] { Run(); });
}

// Blocks until the worker ends. After FinishWriting the queued jobs are still encoded; otherwise
// _abandon, set before the Finish job is pushed, makes the worker skip them and remove the file.
MP4Recorder::~MP4Recorder() {
    if (!_finishing) {
        // Never finished: nobody wants the file.
        _abandon = true;
        Push(Job::Of(Job::Kind::Finish));
    }
    _worker.join();
}

void MP4Recorder::Push(Job job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void MP4Recorder::CommitFrame(const std::uint8_t* rgba, int width, int height, int pitch, double timestamp) {
    // No shared buffer is given, so the pixels are copied before this returns and the caller may
    // reuse its memory.
    CommitFrame(FramePixels{width, height, pitch, rgba}, timestamp);
}

void MP4Recorder::CommitFrame(const FramePixels& frame, double timestamp) {
    if (_finishing || !frame.rgba || frame.width <= 0 || frame.height <= 0) return;
    // Rounds to the nearest slot: 1.02 s at 30 frames/s is 30.6, so slot 31.
    const long long slot = std::llround(timestamp * _settings.frameRate);
    if (slot <= _lastSlot) return;
    Job job;
    {
        std::unique_lock lock(_mutex);
        // The worker gives frames back even after an error, so this wait ends on a failed
        // recording too.
        if (WaitsForEncoder()) _returned.wait(lock, [&] { return _framesOut < _settings.bufferedFrames; });
        if (_framesOut >= _settings.bufferedFrames) {
            // _lastSlot is left alone, so a later frame that falls on the same slot can still fill
            // it.
            ++_dropped;
            return;
        }
        // Shared and copied frames count alike, which also limits how many of a publisher's
        // buffers are held at once.
        ++_framesOut;
        // Taking back a used buffer saves an allocation per frame once its capacity is large
        // enough.
        if (!frame.buffer && !_spare.empty()) {
            job.pixels = std::move(_spare.back());
            _spare.pop_back();
        }
    }
    _lastSlot = slot;
    job.slot = slot;
    job.width = frame.width;
    job.height = frame.height;
    job.order = frame.order;
    if (frame.buffer) {
        // The publisher's buffer is ours until the encoder lets it go: no copy on the main thread.
        job.shared = frame.buffer;
        job.source = frame.rgba;
        job.pitch = frame.pitch;
        Push(std::move(job));
        return;
    }
    const size_t row = static_cast<size_t>(frame.width) * 4;
    job.pixels.resize(row * frame.height);
    if (static_cast<size_t>(frame.pitch) == row) {
        std::memcpy(job.pixels.data(), frame.rgba, row * frame.height);
    } else {
        for (int y = 0; y < frame.height; ++y)
            std::memcpy(job.pixels.data() + row * y, frame.rgba + static_cast<size_t>(frame.pitch) * y, row);
    }
    // Set after the resize, which may move the pixels. Moving the job through the queue keeps the
    // vector's memory, so the pointer stays valid.
    job.source = job.pixels.data();
    job.pitch = static_cast<int>(row);
    Push(std::move(job));
}

void MP4Recorder::CommitSamples(const float* interleaved, int frames, double) {
    if (_finishing || !interleaved || frames <= 0) return;
    Job job = Job::Of(Job::Kind::Samples);
    // A frame is one sample for each channel: 480 stereo frames are 960 floats.
    job.samples.assign(interleaved, interleaved + static_cast<size_t>(frames) * _settings.channelCount);
    Push(std::move(job));
}

Task<std::string> MP4Recorder::FinishWriting() {
    if (_finishing) return _result;
    _finishing = true;
    // Queued behind all earlier jobs, so what was committed before this call is still encoded.
    Push(Job::Of(Job::Kind::Finish));
    return _result;
}

void MP4Recorder::WaitUntilWritten() {
    // Without a Finish job the worker does not set _done, and the wait would not end.
    if (!_finishing) return;
    std::unique_lock lock(_mutex);
    _written.wait(lock, [&] { return _done; });
}

// The worker's whole life: open, encode until the Finish job, close, settle the result, then
// signal.
void MP4Recorder::Run() {
    std::string error;
    try {
        _encoder->Open();
    } catch (const std::exception& e) {
        // A failed Open does not end the thread: it must keep taking jobs until Finish, so that
        // frames are returned and the error is reported.
        error = e.what();
    }
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return !_jobs.empty(); });
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        if (job.kind == Job::Kind::Finish) break;
        try {
            if (error.empty() && !_abandon) {
                if (job.kind == Job::Kind::Frame) {
                    _encoder->Picture(job);
                    ++_encoded;
                } else {
                    _encoder->Samples(job.samples);
                }
            }
        } catch (const std::exception& e) {
            error = e.what();
        }
        // Reached after encoding, failing or skipping alike, since each queued frame was counted
        // in _framesOut.
        if (job.kind == Job::Kind::Frame) {
            // A publisher's buffer goes back to its pool here, off the main thread.
            job.shared.reset();
            {
                std::lock_guard lock(_mutex);
                --_framesOut;
                // Only copied frames own pixels here; a shared frame's vector is empty and not
                // worth keeping.
                if (job.pixels.capacity() > 0) _spare.push_back(std::move(job.pixels));
            }
            _returned.notify_all();
        }
    }
    try {
        if (error.empty() && !_abandon) _encoder->Finish();
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Closes the file before the result is announced or the file removed.
    _encoder.reset();
    std::error_code ec;
    if (error.empty() && !_abandon) {
        _result.SetValue(_settings.file.string());
    } else {
        // Only a file the recorder made: never a device or someone else's file.
        if (std::filesystem::is_regular_file(_settings.file, ec)) std::filesystem::remove(_settings.file, ec);
        // An abandoned recording leaves its task unsettled, as FinishWriting was not called.
        if (!_abandon) _result.SetError(std::make_exception_ptr(IOException("MP4Recorder: " + error)));
    }
    {
        std::lock_guard lock(_mutex);
        // Comes after the result is settled and the file closed or removed, so WaitUntilWritten
        // returns to a finished state.
        _done = true;
    }
    _written.notify_all();
}

} // namespace Okavel
