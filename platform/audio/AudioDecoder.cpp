#include "platform/audio/AudioDecoder.h"

#include "platform/audio/AudioStream.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cmath>

namespace Okavel {

namespace {
// Longer is not a sound effect or a song; refusing it keeps a bad file from exhausting memory.
constexpr double maxSeconds = 60 * 60;
} // namespace

std::shared_ptr<AudioClip> AudioDecoder::DecodeFile(const std::filesystem::path& path, std::string& error) {
    auto stream = AudioStream::Open(path, 0, 0, error);
    if (!stream) return nullptr;
    const int channels = stream->channels(), rate = stream->frequency();
    const size_t limit = static_cast<size_t>(maxSeconds * rate) * static_cast<size_t>(channels);
    std::vector<float> samples;
    constexpr int block = 4096;
    while (true) {
        size_t at = samples.size();
        samples.resize(at + static_cast<size_t>(block) * channels);
        int got = stream->Read(samples.data() + at, block);
        samples.resize(at + static_cast<size_t>(got) * channels);
        if (samples.size() > limit) {
            error = "too long or undecodable";
            return nullptr;
        }
        if (got < block) break;
    }
    if (!stream->error().empty()) {
        error = stream->error();
        return nullptr;
    }
    if (samples.empty()) {
        error = "no samples";
        return nullptr;
    }
    return AudioClip::FromSamples(path.stem().string(), std::move(samples), channels, rate);
}

std::shared_ptr<AudioClip> AudioDecoder::Read(const std::filesystem::path& path) {
    std::string error;
    auto clip = DecodeFile(path, error);
    if (!clip) Log::Error(fmt::format("Cannot read sound file '{}': {}", path.string(), error));
    return clip;
}

std::shared_ptr<AudioClip> AudioDecoder::Open(const std::filesystem::path& path) {
    std::string error;
    auto stream = AudioStream::Open(path, 0, 0, error);
    if (!stream) {
        Log::Error(fmt::format("Cannot read sound file '{}': {}", path.string(), error));
        return nullptr;
    }
    const auto& info = stream->source();
    if (info.seconds < AudioClip::streamFromSeconds) return Read(path);
    auto samples = static_cast<int>(std::llround(info.seconds * info.frequency));
    return AudioClip::Streamed(path.stem().string(), path, info.channels, info.frequency, samples);
}

} // namespace Okavel
