/*
 * Turns one picture of four-byte pixels into JPEG bytes in memory. Encode opens an MJPEG encoder
 * with a fixed quantiser, converts the picture to full-range 4:2:0, sends it, flushes and gathers
 * the packets. The codec, frame, scaler and packet are built anew in each call, and the small
 * deleters free them when a later step throws.
 */
#include "platform/media/JPEGEncoder.h"

#include "platform/core/Errors.h"
#include "platform/media/FFmpegLog.h"

#include <algorithm>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace Okavel {

namespace {

// FFmpeg's free call wants the pointer's address so that it can null it; here that clears only the
// deleter's own copy.
struct CodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScalerFree {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

void Check(int code, const char* what) {
    if (code >= 0) return;
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    throw IOException(std::string("JPEG ") + what + ": " + text);
}

} // namespace

std::string JPEGEncoder::Encode(const std::uint8_t* pixels, int width, int height, int pitch, int quality,
                                Layout layout) {
    // A pixel takes four bytes, so with a shorter pitch the scaler would read beyond the row.
    if (!pixels || width <= 0 || height <= 0 || pitch < width * 4)
        throw ArgumentOutOfRangeException("JPEGEncoder: picture size or row length");
    QuietFFmpegLog();
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!codec) throw IOException("JPEG: no encoder");
    std::unique_ptr<AVCodecContext, CodecFree> context(avcodec_alloc_context3(codec));
    context->width = width;
    context->height = height;
    context->pix_fmt = AV_PIX_FMT_YUVJ420P;
    context->time_base = AVRational{1, 25};
    // The MJPEG encoder's quality is a fixed quantiser: 2 (best) to 31.
    const int q = std::clamp(quality, 1, 100);
    context->flags |= AV_CODEC_FLAG_QSCALE;
    // Quality 100 gives quantiser 2, 90 gives 2 + 290 / 99 = 4, and 1 gives 31. FFmpeg takes the
    // value in lambda units, hence the factor.
    context->global_quality = FF_QP2LAMBDA * (2 + (100 - q) * 29 / 99);
    context->thread_count = 1;
    Check(avcodec_open2(context.get(), codec, nullptr), "encoder");

    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_YUVJ420P;
    frame->width = width;
    frame->height = height;
    frame->quality = context->global_quality;
    frame->pts = 0;
    Check(av_frame_get_buffer(frame.get(), 0), "picture buffer");
    const AVPixelFormat source = layout == Layout::BGRA ? AV_PIX_FMT_BGRA : AV_PIX_FMT_RGBA;
    std::unique_ptr<SwsContext, ScalerFree> scaler(sws_getContext(
        width, height, source, width, height, AV_PIX_FMT_YUVJ420P, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!scaler) throw IOException("JPEG: colour conversion");
    const std::uint8_t* planes[1] = {pixels};
    const int strides[1] = {pitch};
    sws_scale(scaler.get(), planes, strides, 0, height, frame->data, frame->linesize);

    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    Check(avcodec_send_frame(context.get(), frame.get()), "encoding");
    // A null frame marks the end of input, so the encoder hands out what it still holds and the
    // loop below reaches EOF.
    Check(avcodec_send_frame(context.get(), nullptr), "encoding");
    std::string bytes;
    for (;;) {
        int got = avcodec_receive_packet(context.get(), packet.get());
        if (got == AVERROR_EOF || got == AVERROR(EAGAIN)) break;
        Check(got, "encoding");
        bytes.append(reinterpret_cast<const char*>(packet->data), static_cast<size_t>(packet->size));
        // The bytes are already copied, so the packet can be emptied for the next receive.
        av_packet_unref(packet.get());
    }
    if (bytes.empty()) throw IOException("JPEG: the encoder gave no picture");
    return bytes;
}

} // namespace Okavel
