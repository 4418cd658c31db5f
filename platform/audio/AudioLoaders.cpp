// Packaged sounds and mixers, found by Resources.
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Resources.h"

#include <algorithm>
#include <cctype>

namespace Okavel {

namespace {

std::string LowerExtension(const std::filesystem::path& path) {
    auto ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

} // namespace

namespace Audio {
// Called by RegisterTypes.
void RegisterLoaders() {
    Resources::RegisterLoader<AudioClip>(
        {".wav", ".ogg", ".mp3"},
        [](const std::filesystem::path& path) -> std::shared_ptr<AudioClip> {
            if (LowerExtension(path) == ".wav") return WavFile::Read(path);
            return AudioDecoder::Open(path);
        },
        [](const AudioClip& clip) { return clip.MemoryBytes(); });
    Resources::RegisterLoader<AudioMixer>(
        {".mixer"}, [](const std::filesystem::path& path) { return AudioMixer::Load(path); });
}
} // namespace Audio

} // namespace Okavel
