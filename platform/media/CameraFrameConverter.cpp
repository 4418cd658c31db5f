/*
 * Turns one camera frame at a time into a tightly packed RGBA picture. Convert checks the frame,
 * passes YUYV bytes straight to Scale and decodes MJPEG first; Scale picks the middle part,
 * converts and resizes it in one step, and mirrors the result in place. The decoder, scaler and
 * buffers live in State and are reused from frame to frame, so calls must not overlap. When
 * Convert returns false the caller's picture is untouched, as it is written only after the last
 * check.
 */
#include "platform/media/CameraFrameConverter.h"

#include "platform/media/FFmpegLog.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace Okavel {

struct CameraFrameConverter::State {
    AVCodecContext* decoder = nullptr;
    AVFrame* decoded = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    std::vector<std::uint8_t> padded;
    // Each of these FFmpeg calls accepts null, so a converter that never decoded or scaled needs
    // no special case.
    ~State() {
        avcodec_free_context(&decoder);
        av_frame_free(&decoded);
        av_packet_free(&packet);
        sws_freeContext(scaler);
    }
};

CameraFrameConverter::CameraFrameConverter(CameraFormat input, int width, int height, bool mirror)
    : _input(input), _width(width), _height(height), _mirror(mirror), _s(std::make_unique<State>()) {
    QuietFFmpegLog();
}

// Defined here because unique_ptr needs the complete State to delete it.
CameraFrameConverter::~CameraFrameConverter() = default;

bool CameraFrameConverter::Convert(const CameraFrame& frame, std::vector<std::uint8_t>& rgba) {
    _error.clear();
    if (!frame.data || _width <= 0 || _height <= 0) {
        _error = "empty frame";
        return false;
    }
    if (_input.pixels == CameraPixelFormat::YUYV) {
        // YUYV takes two bytes a pixel: 640 x 480 with a stride of 1280 needs at least 614400
        // bytes.
        if (_input.width <= 0 || _input.height <= 0 ||
            frame.size < static_cast<std::size_t>(_input.stride) * static_cast<std::size_t>(_input.height)) {
            _error = "short frame";
            return false;
        }
        const std::uint8_t* planes[4] = {frame.data, nullptr, nullptr, nullptr};
        const int strides[4] = {_input.stride, 0, 0, 0};
        return Scale(planes, strides, AV_PIX_FMT_YUYV422, _input.width, _input.height, rgba);
    }
    // Opened on the first MJPEG frame and kept. A failed opening sets the pointer back to null, so
    // the next frame tries again.
    if (!_s->decoder) {
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MJPEG);
        _s->decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
        if (!_s->decoder || avcodec_open2(_s->decoder, codec, nullptr) < 0) {
            _error = "no MJPEG decoder";
            avcodec_free_context(&_s->decoder);
            return false;
        }
        _s->decoded = av_frame_alloc();
        _s->packet = av_packet_alloc();
    }
    // The decoder reads a little past the end of its input.
    _s->padded.assign(frame.data, frame.data + frame.size);
    _s->padded.resize(frame.size + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    // The packet only borrows these bytes, and freeing it does not free them. The pointer is set
    // for each frame because the vector may have moved its storage.
    _s->packet->data = _s->padded.data();
    _s->packet->size = static_cast<int>(frame.size);
    int sent = avcodec_send_packet(_s->decoder, _s->packet);
    if (sent < 0 || avcodec_receive_frame(_s->decoder, _s->decoded) < 0) {
        _error = "damaged MJPEG frame";
        return false;
    }
    const AVFrame* f = _s->decoded;
    const std::uint8_t* planes[4] = {f->data[0], f->data[1], f->data[2], f->data[3]};
    const int strides[4] = {f->linesize[0], f->linesize[1], f->linesize[2], f->linesize[3]};
    // Size and format come from the decoded picture, not from what the camera announced.
    bool ok = Scale(planes, strides, f->format, f->width, f->height, rgba);
    // Released only after Scale, whose plane pointers lead into this frame.
    av_frame_unref(_s->decoded);
    return ok;
}

bool CameraFrameConverter::Scale(const std::uint8_t* const planes[4], const int strides[4], int format,
                                 int width, int height, std::vector<std::uint8_t>& rgba) {
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(format));
    if (!desc || width <= 0 || height <= 0) {
        _error = "unknown picture format";
        return false;
    }
    // The largest middle part of the camera's picture with the preview's shape,
    // its corner on whole chroma samples so every plane starts on a sample.
    int cutW = width, cutH = height;
    // Compares the two shapes by cross-multiplying, in 64 bits so large sizes do not overflow. A
    // 640 x 480 picture for a 360 x 360 preview is the wider one: cutW becomes 480 and x becomes
    // 80.
    if (static_cast<long long>(width) * _height > static_cast<long long>(height) * _width)
        cutW = static_cast<int>(static_cast<long long>(height) * _width / _height);
    else
        cutH = static_cast<int>(static_cast<long long>(width) * _height / _width);
    const bool packed422 = format == AV_PIX_FMT_YUYV422;
    // In YUYV two neighbouring pixels share one U and one V, so starting on an odd pixel would
    // swap the two colours.
    const int alignX = packed422 ? 2 : 1 << desc->log2_chroma_w, alignY = 1 << desc->log2_chroma_h;
    const int x = (width - cutW) / 2 / alignX * alignX, y = (height - cutH) / 2 / alignY * alignY;
    // A very narrow preview can round a side down to 0, which the scaler cannot take.
    cutW = std::max(1, cutW);
    cutH = std::max(1, cutH);
    const std::uint8_t* cut[4] = {};
    for (int p = 0; p < 4; ++p) {
        if (!planes[p]) continue;
        const bool chroma = p == 1 || p == 2;
        // Offsets are in bytes: x = 80 is 160 bytes into a YUYV row, but 40 into a chroma row of
        // half width.
        const int px = packed422 ? x * 2 : (chroma ? x >> desc->log2_chroma_w : x);
        const int py = chroma ? y >> desc->log2_chroma_h : y;
        cut[p] = planes[p] + static_cast<std::ptrdiff_t>(py) * strides[p] + px;
    }
    // Returns the same scaler while sizes and format stay the same, and otherwise frees it and
    // makes another, so the old pointer must be replaced by the result.
    _s->scaler = sws_getCachedContext(_s->scaler, cutW, cutH, static_cast<AVPixelFormat>(format), _width,
                                      _height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!_s->scaler) {
        _error = "colour conversion";
        return false;
    }
    rgba.resize(static_cast<std::size_t>(_width) * _height * 4);
    std::uint8_t* out[4] = {rgba.data(), nullptr, nullptr, nullptr};
    const int outStride[4] = {_width * 4, 0, 0, 0};
    // The plane pointers already start at the cut, so the slice begins at row 0.
    sws_scale(_s->scaler, cut, strides, 0, cutH, out, outStride);
    if (_mirror) {
        for (int row = 0; row < _height; ++row) {
            std::uint8_t* line = rgba.data() + static_cast<std::size_t>(row) * _width * 4;
            // Swaps whole pixels of four bytes, keeping the channel order. In a row of 5, pixels 0
            // and 4 and then 1 and 3 change places, and 2 stays.
            for (int a = 0, b = _width - 1; a < b; ++a, --b)
                std::swap_ranges(line + a * 4, line + a * 4 + 4, line + b * 4);
        }
    }
    return true;
}

} // namespace Okavel
