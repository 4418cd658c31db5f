#include "platform/ui/Texture2D.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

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

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::filesystem::path& file) {
    SDL_Surface* decoded = IMG_Load(file.string().c_str());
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

} // namespace Okavel
