#pragma once
// Compressed sound files (Ogg Vorbis and whatever else the FFmpeg build
// decodes) at the file's own rate and channels: short ones read whole into a
// clip, long ones (songs, book pages) as streamed clips that decode while they
// play.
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
    // Read whole, or streamed from AudioClip::streamFromSeconds on. Null and an error in the log.
    static std::shared_ptr<AudioClip> Open(const std::filesystem::path& path);
};

} // namespace Okavel
