#include "platform/ui/ImageHeader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Okavel {

namespace {

std::uint32_t BigEndian(std::string_view bytes, size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The value of an attribute of one tag's text, empty when it has none.
std::string Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !IsSpace(tag[at - 1])) continue;
        size_t i = at + name.size();
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return {};
        return std::string(tag.substr(i + 1, end - i - 1));
    }
    return {};
}

// A length in pixels at 96 dots an inch, as the rasteriser reads it; 0 for a
// percentage or anything it cannot be.
double Length(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    const double number = std::strtod(start, &end);
    if (end == start || !std::isfinite(number) || number <= 0) return 0;
    const std::string unit(end);
    if (unit.empty() || unit == "px") return number;
    if (unit == "pt") return number * 96 / 72;
    if (unit == "pc") return number * 16;
    if (unit == "in") return number * 96;
    if (unit == "cm") return number * 96 / 2.54;
    if (unit == "mm") return number * 96 / 25.4;
    if (unit == "em") return number * 16;
    if (unit == "ex") return number * 8;
    return 0;
}

std::int64_t Pixels(double length) {
    return length >= 9e15 ? std::int64_t{9'000'000'000'000'000} : static_cast<std::int64_t>(std::ceil(length));
}

} // namespace

ImageHeader ImageHeader::Read(std::string_view bytes) {
    if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return ReadPng(bytes);
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
        return ReadJpeg(bytes);
    return ReadSvg(bytes);
}

ImageHeader ImageHeader::ReadPng(std::string_view bytes) {
    // The first chunk is IHDR: width and height, four bytes each, big-endian.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return {};
    return {Format::Png, BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

ImageHeader ImageHeader::ReadJpeg(std::string_view bytes) {
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return {};
        const unsigned marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) { // no length
            at += 2;
            continue;
        }
        const size_t length = BigEndian(bytes, at + 2, 2);
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (at + 9 > bytes.size()) return {};
            return {Format::Jpeg, BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
        }
        if (marker == 0xDA || length < 2) return {}; // the pictures' data before any size
        at += 2 + length;
    }
    return {};
}

ImageHeader ImageHeader::ReadSvg(std::string_view bytes) {
    const size_t open = bytes.substr(0, 64 * 1024).find("<svg");
    if (open == std::string_view::npos) return {};
    const size_t close = bytes.find('>', open);
    if (close == std::string_view::npos) return {};
    const std::string_view tag = bytes.substr(open, close - open);
    ImageHeader header{Format::Svg, 0, 0};
    double width = Length(Attribute(tag, "width")), height = Length(Attribute(tag, "height"));
    if (width <= 0 || height <= 0) {
        // Without both, the rasteriser takes the view box's size.
        const std::string box = Attribute(tag, "viewBox");
        double x = 0, y = 0, w = 0, h = 0;
        const char* p = box.c_str();
        char* end = nullptr;
        double* parts[] = {&x, &y, &w, &h};
        for (double* part : parts) {
            while (*p == ',' || IsSpace(*p))
                ++p;
            *part = std::strtod(p, &end);
            if (end == p) return header;
            p = end;
        }
        if (width <= 0) width = w;
        if (height <= 0) height = h;
    }
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0) return header;
    header.width = Pixels(width);
    header.height = Pixels(height);
    return header;
}

} // namespace Okavel
