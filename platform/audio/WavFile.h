#pragma once
// RIFF/WAVE files: PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or 64 bits,
// plain or in the extensible header. A damaged file is refused with a reason;
// it never crashes the reader.
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace Okavel {

enum class WavSampleFormat { Pcm8, Pcm16, Pcm24, Pcm32, Float32 };

class WavFile {
public:
    // Null with the reason in error when the bytes are not a readable WAV.
    static std::shared_ptr<AudioClip> Parse(std::span<const std::uint8_t> bytes, const std::string& name,
                                            std::string& error);
    // Null and an error in the log when the file is missing or damaged.
    static std::shared_ptr<AudioClip> Read(const std::filesystem::path& path);

    static std::vector<std::uint8_t> Encode(const AudioClip& clip, WavSampleFormat format);
    // Written beside the target and renamed over it, so a crash leaves the old file.
    static bool Write(const std::filesystem::path& path, const AudioClip& clip,
                      WavSampleFormat format = WavSampleFormat::Pcm16);
};

} // namespace Okavel
