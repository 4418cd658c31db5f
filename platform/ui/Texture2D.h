#pragma once
// Pixels in memory, RGBA with 8 bits per channel, rows from the top. Decoded
// from PNG, JPEG or SVG (rasterised at the width and height it declares)
// through the resource loader without any display; a video or camera source
// may rewrite the pixels, and the version tells a renderer to upload them again.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Okavel {

class Texture2D {
public:
    Texture2D() = default;
    Texture2D(int width, int height);

    std::string name;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    std::uint64_t version() const { return _version; }

    // The largest picture a file may decode to, checked against its header
    // before decoding: a side, and the decoded pixels' bytes.
    static constexpr std::int64_t kMaxSide = 8192;
    static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{128} << 20;

    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // Null (and logged) when the file cannot be decoded or is over the limits.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::filesystem::path& file);

private:
    int _width = 0, _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _version = 1;
};

} // namespace Okavel
