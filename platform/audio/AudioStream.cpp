#include "platform/audio/AudioStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace Okavel {

struct AudioStream::Handles {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    ~Handles() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&swr);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

namespace {
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
} // namespace

AudioStream::AudioStream() : _h(std::make_unique<Handles>()) {}
AudioStream::~AudioStream() = default;

std::unique_ptr<AudioStream> AudioStream::Open(const std::filesystem::path& path, int frequency, int channels,
                                               std::string& error) {
    // The library's own chatter would bury the one line that matters.
    av_log_set_level(AV_LOG_ERROR);
    std::unique_ptr<AudioStream> s(new AudioStream());
    Handles& h = *s->_h;
    int rc = avformat_open_input(&h.format, path.string().c_str(), nullptr, nullptr);
    if (rc < 0) {
        error = AvError(rc);
        return nullptr;
    }
    if ((rc = avformat_find_stream_info(h.format, nullptr)) < 0) {
        error = AvError(rc);
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    s->_streamIndex = av_find_best_stream(h.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (s->_streamIndex < 0 || !decoder) {
        error = "no sound stream";
        return nullptr;
    }
    AVStream* stream = h.format->streams[s->_streamIndex];
    h.codec = avcodec_alloc_context3(decoder);
    if (!h.codec || avcodec_parameters_to_context(h.codec, stream->codecpar) < 0 ||
        avcodec_open2(h.codec, decoder, nullptr) < 0) {
        error = "cannot open the decoder";
        return nullptr;
    }
    s->_source.channels = h.codec->ch_layout.nb_channels;
    s->_source.frequency = h.codec->sample_rate;
    if (s->_source.channels <= 0 || s->_source.channels > 32 || s->_source.frequency <= 0) {
        error = "damaged stream header";
        return nullptr;
    }
    if (stream->duration > 0 && stream->time_base.den > 0)
        s->_source.seconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    else if (h.format->duration > 0)
        s->_source.seconds = static_cast<double>(h.format->duration) / AV_TIME_BASE;
    s->_channels = channels > 0 ? channels : s->_source.channels;
    s->_frequency = frequency > 0 ? frequency : s->_source.frequency;
    AVChannelLayout out{};
    if (s->_channels == s->_source.channels)
        av_channel_layout_copy(&out, &h.codec->ch_layout);
    else
        av_channel_layout_default(&out, s->_channels);
    rc = swr_alloc_set_opts2(&h.swr, &out, AV_SAMPLE_FMT_FLT, s->_frequency, &h.codec->ch_layout,
                             h.codec->sample_fmt, s->_source.frequency, 0, nullptr);
    av_channel_layout_uninit(&out);
    // Mono plays at full level on every speaker, as in-memory clips do.
    if (rc >= 0 && s->_source.channels == 1 && s->_channels > 1) {
        std::vector<double> matrix(static_cast<size_t>(s->_channels), 1.0);
        swr_set_matrix(h.swr, matrix.data(), 1);
    }
    if (rc < 0 || swr_init(h.swr) < 0) {
        error = "cannot convert the samples";
        return nullptr;
    }
    h.packet = av_packet_alloc();
    h.frame = av_frame_alloc();
    if (!h.packet || !h.frame) {
        error = "out of memory";
        return nullptr;
    }
    return s;
}

void AudioStream::Append(const unsigned char* const* input, int inputFrames) {
    int capacity = swr_get_out_samples(_h->swr, inputFrames);
    if (capacity <= 0) return;
    // Consumed frames are dropped from the front only when they are most of the buffer.
    if (_pendingRead > 0 && _pendingRead * 2 >= _pending.size()) {
        _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(_pendingRead));
        _pendingRead = 0;
    }
    size_t at = _pending.size();
    _pending.resize(at + static_cast<size_t>(capacity) * _channels);
    auto* out = reinterpret_cast<uint8_t*>(_pending.data() + at);
    int got = swr_convert(_h->swr, &out, capacity, const_cast<const uint8_t**>(input), inputFrames);
    _pending.resize(at + static_cast<size_t>(std::max(got, 0)) * _channels);
    // After a seek the decoder resumes at a packet boundary before the target.
    while (_skipFrames > 0 && _pendingFrames() > 0) {
        auto drop =
            static_cast<size_t>(std::min<long long>(_skipFrames, static_cast<long long>(_pendingFrames())));
        _pendingRead += drop * _channels;
        _skipFrames -= static_cast<long long>(drop);
    }
}

bool AudioStream::DecodeMore() {
    Handles& h = *_h;
    while (true) {
        int rc = avcodec_receive_frame(h.codec, h.frame);
        if (rc >= 0) {
            if (_seekTarget >= 0) {
                AVStream* stream = h.format->streams[_streamIndex];
                int64_t pts = h.frame->best_effort_timestamp;
                double at = pts == AV_NOPTS_VALUE ? _seekTarget
                                                  : static_cast<double>(pts) * av_q2d(stream->time_base);
                _skipFrames = std::max(0LL, std::llround((_seekTarget - at) * _frequency));
                _seekTarget = -1;
            }
            Append(h.frame->extended_data, h.frame->nb_samples);
            av_frame_unref(h.frame);
            return true;
        }
        if (rc == AVERROR_EOF) {
            if (!_flushed) {
                _flushed = true;
                Append(nullptr, 0); // the resampler's tail
            }
            _ended = true;
            return _pendingFrames() > 0;
        }
        if (_ended) return false;
        if (av_read_frame(h.format, h.packet) < 0) {
            // The decoder gives its last frames, then end of file, to the receive above.
            avcodec_send_packet(h.codec, nullptr);
            continue;
        }
        if (h.packet->stream_index == _streamIndex) {
            rc = avcodec_send_packet(h.codec, h.packet);
            if (rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_INVALIDDATA) {
                _error = AvError(rc);
                _ended = true;
            }
        }
        av_packet_unref(h.packet);
    }
}

int AudioStream::Read(float* out, int frames) {
    int done = 0;
    while (done < frames) {
        if (_pendingFrames() == 0 && (_ended || !DecodeMore()) && _pendingFrames() == 0) break;
        auto n = static_cast<int>(std::min<size_t>(_pendingFrames(), static_cast<size_t>(frames - done)));
        std::memcpy(out + static_cast<size_t>(done) * _channels, _pending.data() + _pendingRead,
                    static_cast<size_t>(n) * _channels * sizeof(float));
        _pendingRead += static_cast<size_t>(n) * _channels;
        done += n;
    }
    return done;
}

bool AudioStream::Seek(double seconds) {
    Handles& h = *_h;
    seconds = std::max(0.0, seconds);
    AVStream* stream = h.format->streams[_streamIndex];
    auto ts = static_cast<int64_t>(seconds / av_q2d(stream->time_base));
    if (av_seek_frame(h.format, _streamIndex, ts, AVSEEK_FLAG_BACKWARD) < 0 &&
        av_seek_frame(h.format, -1, static_cast<int64_t>(seconds * AV_TIME_BASE), AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(h.codec);
    swr_init(h.swr);
    _pending.clear();
    _pendingRead = 0;
    _ended = _flushed = false;
    _skipFrames = 0;
    _seekTarget = seconds;
    return true;
}

} // namespace Okavel
