#pragma once
// A packaged video, known by its header: frame count and rate, picture size,
// sound tracks. Nothing is decoded to learn these.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Okavel {

class VideoClip {
public:
    // Null with the reason in the log when the file is not a readable video.
    static std::shared_ptr<VideoClip> Open(const std::filesystem::path& path);

    std::string name;
    std::string originalPath;
    std::uint64_t frameCount = 0;
    double frameRate = 0;
    int width = 0;
    int height = 0;
    int audioTrackCount = 0;

    // Seconds: frameCount / frameRate.
    double length() const { return frameRate > 0 ? static_cast<double>(frameCount) / frameRate : 0; }
};

} // namespace Okavel
