#include "platform/ui/Texture2D.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/ImageHeader.h"

#include <fmt/format.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <optional>

namespace Okavel {

Texture2D::Texture2D(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height * 4, 255) {}

void Texture2D::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Error("Texture2D.SetPixels: the pixel buffer does not match " + std::to_string(width) + " x " +
                   std::to_string(height));
        return;
    }
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    ++_version;
}

namespace {

std::string FormatName(ImageHeader::Format format) {
    switch (format) {
    case ImageHeader::Format::Png:
        return "PNG";
    case ImageHeader::Format::Jpeg:
        return "JPG";
    case ImageHeader::Format::Svg:
        return "SVG";
    case ImageHeader::Format::Unknown:
        break;
    }
    return {};
}

// The whole file, or nothing (and logged) when it cannot be read or is larger
// than any picture we would decode.
std::optional<std::string> ReadPictureFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        Log::Error("Image '" + file.string() + "' could not be read: " + error.message());
        return std::nullopt;
    }
    if (size > Texture2D::kMaxBytes) {
        Log::Error(fmt::format("Image '{}' is refused: the file holds {} bytes, more than the {} a picture may take",
                               file.string(), size, Texture2D::kMaxBytes));
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        Log::Error("Image '" + file.string() + "' could not be read");
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::filesystem::path& file) {
    const auto bytes = ReadPictureFile(file);
    if (!bytes) return nullptr;
    const ImageHeader header = ImageHeader::Read(*bytes);
    if (header.format == ImageHeader::Format::Unknown) {
        Log::Error("Image '" + file.string() + "' could not be decoded: not a PNG, JPEG or SVG picture");
        return nullptr;
    }
    // Checked before decoding: the decoder would first allocate what the header claims.
    const bool sized = header.width > 0 && header.height > 0;
    if ((header.format != ImageHeader::Format::Svg && !sized) || header.width > kMaxSide ||
        header.height > kMaxSide || (sized && header.width * header.height * 4 > static_cast<std::int64_t>(kMaxBytes))) {
        Log::Error(fmt::format("Image '{}' is refused: {} x {} pixels is more than {} a side or {} MB in memory",
                               file.string(), header.width, header.height, kMaxSide, kMaxBytes >> 20));
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* decoded = stream ? IMG_LoadTyped_RW(stream, 1, FormatName(header.format).c_str()) : nullptr;
    if (!decoded) {
        Log::Error("Image '" + file.string() + "' could not be decoded: " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        Log::Error("Image '" + file.string() + "' could not be converted: " + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>();
    texture->name = file.stem().string();
    std::vector<std::uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    texture->SetPixels(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

namespace {
[[maybe_unused]] const bool textureLoader = [] {
    Resources::RegisterLoader<Texture2D>({".png", ".jpg", ".jpeg", ".svg"}, &Texture2D::LoadFromFile,
                                         [](const Texture2D& t) { return t.pixels().size(); });
    return true;
}();
} // namespace

} // namespace Okavel
