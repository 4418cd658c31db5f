#include "platform/media/VideoClip.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cmath>

extern "C" {
#include <libavformat/avformat.h>
}

namespace Okavel {

namespace {

double Rate(AVRational r) {
    return r.num > 0 && r.den > 0 ? av_q2d(r) : 0.0;
}

} // namespace

std::shared_ptr<VideoClip> VideoClip::Open(const std::filesystem::path& path) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<VideoClip> {
        Log::Error(fmt::format("Cannot read video file '{}': {}", path.string(), why));
        return nullptr;
    };
    av_log_set_level(AV_LOG_ERROR);
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.string().c_str(), nullptr, nullptr) < 0) return fail("not a video");
    struct Closer {
        AVFormatContext*& f;
        ~Closer() { avformat_close_input(&f); }
    } closer{format};
    int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0) return fail("no picture stream");
    AVStream* s = format->streams[stream];
    double rate = Rate(s->avg_frame_rate);
    if (rate <= 0) rate = Rate(s->r_frame_rate);
    // Containers without the rate in their header need a look at the first packets.
    if (rate <= 0 && avformat_find_stream_info(format, nullptr) >= 0)
        rate = Rate(av_guess_frame_rate(format, s, nullptr));
    if (rate <= 0 || !std::isfinite(rate)) return fail("no frame rate");
    auto clip = std::make_shared<VideoClip>();
    clip->name = path.stem().string();
    clip->originalPath = path.string();
    clip->frameRate = rate;
    clip->width = s->codecpar->width;
    clip->height = s->codecpar->height;
    if (s->nb_frames > 0) {
        clip->frameCount = static_cast<std::uint64_t>(s->nb_frames);
    } else {
        double seconds =
            s->duration != AV_NOPTS_VALUE        ? static_cast<double>(s->duration) * av_q2d(s->time_base)
            : format->duration != AV_NOPTS_VALUE ? static_cast<double>(format->duration) / AV_TIME_BASE
                                                 : 0.0;
        clip->frameCount = static_cast<std::uint64_t>(std::llround(std::max(0.0, seconds) * rate));
    }
    for (unsigned i = 0; i < format->nb_streams; ++i)
        clip->audioTrackCount += format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
    if (clip->frameCount == 0) return fail("no frames");
    return clip;
}

} // namespace Okavel
