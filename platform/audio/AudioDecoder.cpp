#include "platform/audio/AudioDecoder.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace Okavel {

namespace {

// Longer is not a sound effect or a song; refusing it keeps a bad file from exhausting memory.
constexpr double maxSeconds = 60 * 60;

struct Handles {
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

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

std::shared_ptr<AudioClip> AudioDecoder::DecodeFile(const std::filesystem::path& path, std::string& error) {
    // The library's own chatter would bury the one line that matters.
    av_log_set_level(AV_LOG_ERROR);
    Handles h;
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
    int stream = av_find_best_stream(h.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) {
        error = "no sound stream";
        return nullptr;
    }
    h.codec = avcodec_alloc_context3(decoder);
    if (!h.codec || avcodec_parameters_to_context(h.codec, h.format->streams[stream]->codecpar) < 0 ||
        (rc = avcodec_open2(h.codec, decoder, nullptr)) < 0) {
        error = "cannot open the decoder";
        return nullptr;
    }
    int channels = h.codec->ch_layout.nb_channels;
    int rate = h.codec->sample_rate;
    if (channels <= 0 || channels > 32 || rate <= 0) {
        error = "damaged stream header";
        return nullptr;
    }
    if (swr_alloc_set_opts2(&h.swr, &h.codec->ch_layout, AV_SAMPLE_FMT_FLT, rate, &h.codec->ch_layout,
                            h.codec->sample_fmt, rate, 0, nullptr) < 0 ||
        swr_init(h.swr) < 0) {
        error = "cannot convert the samples";
        return nullptr;
    }
    h.packet = av_packet_alloc();
    h.frame = av_frame_alloc();
    std::vector<float> samples;
    const size_t limit = static_cast<size_t>(maxSeconds * rate) * static_cast<size_t>(channels);
    auto drain = [&]() -> bool {
        while (avcodec_receive_frame(h.codec, h.frame) >= 0) {
            int capacity = swr_get_out_samples(h.swr, h.frame->nb_samples);
            if (capacity < 0) return false;
            size_t at = samples.size();
            samples.resize(at + static_cast<size_t>(capacity) * channels);
            auto* out = reinterpret_cast<uint8_t*>(samples.data() + at);
            int got = swr_convert(h.swr, &out, capacity, const_cast<const uint8_t**>(h.frame->extended_data),
                                  h.frame->nb_samples);
            samples.resize(at + static_cast<size_t>(std::max(got, 0)) * channels);
            av_frame_unref(h.frame);
            if (samples.size() > limit) return false;
        }
        return true;
    };
    while (av_read_frame(h.format, h.packet) >= 0) {
        if (h.packet->stream_index == stream) avcodec_send_packet(h.codec, h.packet);
        av_packet_unref(h.packet);
        if (!drain()) {
            error = "too long or undecodable";
            return nullptr;
        }
    }
    avcodec_send_packet(h.codec, nullptr);
    drain();
    if (samples.empty()) {
        error = "no samples";
        return nullptr;
    }
    return AudioClip::FromSamples(path.stem().string(), std::move(samples), channels, rate);
}

std::shared_ptr<AudioClip> AudioDecoder::Read(const std::filesystem::path& path) {
    std::string error;
    auto clip = DecodeFile(path, error);
    if (!clip) Log::Error(fmt::format("Cannot read sound file '{}': {}", path.string(), error));
    return clip;
}

} // namespace Okavel
