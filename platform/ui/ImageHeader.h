#pragma once
// The size a picture says it has, read from its first bytes before anything is
// decoded, so that a tiny file claiming 20 000 x 20 000 pixels is refused for
// the price of reading its header rather than a gigabyte and seconds of work.
#include <cstdint>
#include <string_view>

namespace Okavel {

class ImageHeader {
public:
    enum class Format { Unknown, Png, Jpeg, Svg };

    Format format = Format::Unknown;
    // Zero when the header gives no size (an SVG without width, height or viewBox).
    std::int64_t width = 0, height = 0;

    static ImageHeader Read(std::string_view bytes);

private:
    static ImageHeader ReadPng(std::string_view bytes);
    static ImageHeader ReadJpeg(std::string_view bytes);
    static ImageHeader ReadSvg(std::string_view bytes);
};

} // namespace Okavel
