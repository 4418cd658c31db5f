#pragma once
// Compressed sound files (Ogg Vorbis and whatever else the FFmpeg build
// decodes), read whole into a clip at the file's own rate and channels.
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Okavel {

class AudioDecoder {
public:
    // Null with the reason in error.
    static std::shared_ptr<AudioClip> DecodeFile(const std::filesystem::path& path, std::string& error);
    // Null and an error in the log.
    static std::shared_ptr<AudioClip> Read(const std::filesystem::path& path);
};

} // namespace Okavel
