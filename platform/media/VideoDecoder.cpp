#include "platform/media/VideoDecoder.h"

#include <cmath>
#include <limits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace Okavel {

namespace {
// Decoding forward costs more than a seek once the target is this far ahead.
constexpr double seekAheadSeconds = 2.0;
constexpr double epsilon = 1e-6;
} // namespace

struct VideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    SwsContext* sws = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* next = nullptr;  // decoded, not yet due
    AVFrame* shown = nullptr; // the picture of the current time
    AVFrame* sound = nullptr;
    int videoStream = -1, audioStream = -1;
    int outChannels = 2;
    bool haveNext = false, haveShown = false, shownConverted = false, flushed = false, ended = false;
    double shownAt = -1;
    double dropAudioBefore = 0;

    ~State() {
        av_frame_free(&next);
        av_frame_free(&shown);
        av_frame_free(&sound);
        av_packet_free(&packet);
        sws_freeContext(sws);
        swr_free(&swr);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        avformat_close_input(&format);
    }

    double Seconds(const AVFrame* f, int stream) const {
        int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
        if (pts == AV_NOPTS_VALUE) return shownAt + epsilon;
        AVStream* s = format->streams[stream];
        double start = s->start_time != AV_NOPTS_VALUE ? static_cast<double>(s->start_time) : 0.0;
        return (static_cast<double>(pts) - start) * av_q2d(s->time_base);
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : _s(std::move(state)) {}
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::HasAudio() const {
    return _s->audio != nullptr;
}

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& path, int audioRate,
                                                 int audioChannels, std::string& error) {
    auto s = std::make_unique<State>();
    if (avformat_open_input(&s->format, path.string().c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(s->format, nullptr) < 0) {
        error = "not a video";
        return nullptr;
    }
    const AVCodec* videoCodec = nullptr;
    s->videoStream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &videoCodec, 0);
    if (s->videoStream < 0 || !videoCodec) {
        error = "no picture stream";
        return nullptr;
    }
    s->video = avcodec_alloc_context3(videoCodec);
    if (!s->video ||
        avcodec_parameters_to_context(s->video, s->format->streams[s->videoStream]->codecpar) < 0 ||
        avcodec_open2(s->video, videoCodec, nullptr) < 0 || s->video->width <= 0 || s->video->height <= 0) {
        error = "cannot open the picture decoder";
        return nullptr;
    }
    const AVCodec* audioCodec = nullptr;
    s->audioStream = av_find_best_stream(s->format, AVMEDIA_TYPE_AUDIO, -1, s->videoStream, &audioCodec, 0);
    if (s->audioStream >= 0 && audioCodec) {
        s->audio = avcodec_alloc_context3(audioCodec);
        AVChannelLayout outLayout;
        av_channel_layout_default(&outLayout, audioChannels);
        bool ok =
            s->audio &&
            avcodec_parameters_to_context(s->audio, s->format->streams[s->audioStream]->codecpar) >= 0 &&
            avcodec_open2(s->audio, audioCodec, nullptr) >= 0 &&
            swr_alloc_set_opts2(&s->swr, &outLayout, AV_SAMPLE_FMT_FLT, audioRate, &s->audio->ch_layout,
                                s->audio->sample_fmt, s->audio->sample_rate, 0, nullptr) >= 0 &&
            swr_init(s->swr) >= 0;
        av_channel_layout_uninit(&outLayout);
        // A video whose sound cannot be decoded still plays its picture.
        if (!ok) {
            avcodec_free_context(&s->audio);
            swr_free(&s->swr);
        }
    }
    s->outChannels = audioChannels;
    s->packet = av_packet_alloc();
    s->next = av_frame_alloc();
    s->shown = av_frame_alloc();
    s->sound = av_frame_alloc();
    auto decoder = std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(s)));
    decoder->_width = decoder->_s->video->width;
    decoder->_height = decoder->_s->video->height;
    decoder->_rgba.assign(static_cast<size_t>(decoder->_width) * decoder->_height * 4, 0);
    return decoder;
}

void VideoDecoder::DecodeAudioPacket() {
    State& s = *_s;
    if (avcodec_send_packet(s.audio, s.packet) < 0) return;
    while (avcodec_receive_frame(s.audio, s.sound) >= 0) {
        double at = s.Seconds(s.sound, s.audioStream);
        double duration = static_cast<double>(s.sound->nb_samples) / s.audio->sample_rate;
        if (at + duration >= s.dropAudioBefore) {
            int capacity = swr_get_out_samples(s.swr, s.sound->nb_samples);
            if (capacity > 0) {
                size_t base = _audio.size();
                _audio.resize(base + static_cast<size_t>(capacity) * s.outChannels);
                auto* out = reinterpret_cast<uint8_t*>(_audio.data() + base);
                int got =
                    swr_convert(s.swr, &out, capacity, const_cast<const uint8_t**>(s.sound->extended_data),
                                s.sound->nb_samples);
                _audio.resize(base + static_cast<size_t>(std::max(got, 0)) * s.outChannels);
            }
        }
        av_frame_unref(s.sound);
    }
}

bool VideoDecoder::ReceiveVideo() {
    State& s = *_s;
    while (true) {
        int rc = avcodec_receive_frame(s.video, s.next);
        if (rc == 0) {
            s.haveNext = true;
            return true;
        }
        if (rc != AVERROR(EAGAIN)) {
            s.ended = true;
            return false;
        }
        if (s.flushed) {
            s.ended = true;
            return false;
        }
        if (av_read_frame(s.format, s.packet) < 0) {
            avcodec_send_packet(s.video, nullptr);
            s.flushed = true;
            continue;
        }
        if (s.packet->stream_index == s.videoStream)
            avcodec_send_packet(s.video, s.packet);
        else if (s.audio && s.packet->stream_index == s.audioStream)
            DecodeAudioPacket();
        av_packet_unref(s.packet);
    }
}

void VideoDecoder::Seek(double seconds) {
    State& s = *_s;
    AVStream* stream = s.format->streams[s.videoStream];
    double start = stream->start_time != AV_NOPTS_VALUE ? static_cast<double>(stream->start_time) : 0.0;
    auto ts = static_cast<int64_t>(std::max(0.0, seconds) / av_q2d(stream->time_base) + start);
    av_seek_frame(s.format, s.videoStream, ts, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(s.video);
    if (s.audio) avcodec_flush_buffers(s.audio);
    av_frame_unref(s.next);
    s.haveNext = false;
    s.haveShown = false;
    s.flushed = false;
    s.ended = false;
    s.shownAt = -1;
    s.dropAudioBefore = seconds;
    _audio.clear();
}

bool VideoDecoder::DecodeTo(double seconds) {
    State& s = *_s;
    if (s.haveShown && (seconds + epsilon < s.shownAt || seconds - s.shownAt > seekAheadSeconds))
        Seek(seconds);
    else if (!s.haveShown && s.shownAt < 0 && seconds > seekAheadSeconds)
        Seek(seconds);
    bool moved = false;
    while (true) {
        if (!s.haveNext && !ReceiveVideo()) break;
        double at = s.Seconds(s.next, s.videoStream);
        // The first picture is shown even when it starts a little after the target.
        if (at > seconds + epsilon && s.haveShown) break;
        av_frame_unref(s.shown);
        av_frame_move_ref(s.shown, s.next);
        s.haveNext = false;
        s.haveShown = true;
        s.shownAt = at;
        moved = true;
    }
    if (moved) Convert();
    return s.haveShown && !(s.ended && !moved && seconds > s.shownAt + 1.0);
}

void VideoDecoder::Convert() {
    if (ConvertTo(_rgba.data())) ++_version;
}

bool VideoDecoder::ConvertTo(std::uint8_t* rgba) {
    State& s = *_s;
    AVFrame* f = s.shown;
    s.sws = sws_getCachedContext(s.sws, f->width, f->height, static_cast<AVPixelFormat>(f->format), _width,
                                 _height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.sws) return false;
    uint8_t* dst[4] = {rgba, nullptr, nullptr, nullptr};
    int dstStride[4] = {_width * 4, 0, 0, 0};
    sws_scale(s.sws, f->data, f->linesize, 0, f->height, dst, dstStride);
    return true;
}

bool VideoDecoder::Advance() {
    State& s = *_s;
    if (!s.haveNext && !ReceiveVideo()) return false;
    av_frame_unref(s.shown);
    av_frame_move_ref(s.shown, s.next);
    s.haveNext = false;
    s.haveShown = true;
    s.shownAt = s.Seconds(s.shown, s.videoStream);
    return true;
}

std::optional<double> VideoDecoder::NextTime() {
    State& s = *_s;
    if (!s.haveNext && !ReceiveVideo()) return std::nullopt;
    return s.Seconds(s.next, s.videoStream);
}

double VideoDecoder::CurrentTime() const {
    return _s->shownAt;
}

void VideoDecoder::ConvertInto(std::vector<std::uint8_t>& rgba) {
    rgba.resize(static_cast<size_t>(_width) * _height * 4);
    if (_s->haveShown) ConvertTo(rgba.data());
}

} // namespace Okavel
