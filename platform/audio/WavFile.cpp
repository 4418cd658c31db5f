#include "platform/audio/WavFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Okavel {

namespace {

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;
constexpr int maxChannels = 32;
constexpr std::uint32_t maxRate = 1'536'000;

std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

float Sample(const std::uint8_t* p, std::uint16_t format, int bits) {
    if (format == formatFloat) {
        if (bits == 32) {
            float f;
            std::uint32_t u = U32(p);
            std::memcpy(&f, &u, 4);
            return std::isfinite(f) ? f : 0.0f;
        }
        std::uint64_t u = U32(p) | (std::uint64_t(U32(p + 4)) << 32);
        double d;
        std::memcpy(&d, &u, 8);
        return std::isfinite(d) ? static_cast<float>(d) : 0.0f;
    }
    switch (bits) {
    case 8:
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
        return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: {
        std::int32_t v =
            static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) | (std::uint32_t(p[2]) << 24)) >> 8;
        return static_cast<float>(v / 8388608.0);
    }
    default:
        return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
    }
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    // Byte by byte: GCC 12 mistakes a four-byte range insert for an overflow.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

std::shared_ptr<AudioClip> WavFile::Parse(std::span<const std::uint8_t> bytes, const std::string& name,
                                          std::string& error) {
    const std::uint8_t* b = bytes.data();
    size_t size = bytes.size();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    // Writers that stream often leave the RIFF size wrong; the chunks decide.
    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = b + pos;
        std::uint32_t chunkSize = U32(chunk + 4);
        size_t body = pos + 8;
        size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > available) {
                error = "damaged format chunk";
                return nullptr;
            }
            const std::uint8_t* f = b + body;
            format = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == formatExtensible) {
                if (chunkSize < 40) {
                    error = "damaged extensible format chunk";
                    return nullptr;
                }
                format = U16(f + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data before the format chunk";
                return nullptr;
            }
            bool pcm = format == formatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            bool flt = format == formatFloat && (bits == 32 || bits == 64);
            if (!pcm && !flt) {
                error = fmt::format("unsupported sample format {} with {} bits", format, bits);
                return nullptr;
            }
            if (channels == 0 || channels > maxChannels || rate == 0 || rate > maxRate ||
                blockAlign != channels * (bits / 8)) {
                error = "damaged format chunk";
                return nullptr;
            }
            // A file cut short keeps the whole frames it still holds.
            size_t dataBytes = std::min<size_t>(chunkSize, available);
            size_t frames = dataBytes / blockAlign;
            if (frames == 0) {
                error = "no samples";
                return nullptr;
            }
            std::vector<float> samples(frames * channels);
            const std::uint8_t* p = b + body;
            int step = bits / 8;
            for (size_t i = 0; i < samples.size(); ++i, p += step)
                samples[i] = Sample(p, format, bits);
            return AudioClip::FromSamples(name, std::move(samples), channels, static_cast<int>(rate));
        }
        // Chunks are padded to an even size.
        size_t next = body + static_cast<size_t>(chunkSize) + (chunkSize & 1);
        if (next <= pos || next > size) break;
        pos = next;
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return nullptr;
}

std::shared_ptr<AudioClip> WavFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Cannot read sound file '{}': it cannot be opened", path.string()));
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto clip = Parse(bytes, path.stem().string(), error);
    if (!clip) Log::Error(fmt::format("Cannot read sound file '{}': {}", path.string(), error));
    return clip;
}

std::vector<std::uint8_t> WavFile::Encode(const AudioClip& clip, WavSampleFormat format) {
    int bits = format == WavSampleFormat::Pcm8    ? 8
               : format == WavSampleFormat::Pcm16 ? 16
               : format == WavSampleFormat::Pcm24 ? 24
                                                  : 32;
    std::uint32_t blockAlign = static_cast<std::uint32_t>(clip.channels() * bits / 8);
    std::uint32_t dataBytes = blockAlign * static_cast<std::uint32_t>(clip.samples());
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes + 1);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes + (dataBytes & 1));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, format == WavSampleFormat::Float32 ? formatFloat : formatPcm);
    Put16(out, static_cast<std::uint32_t>(clip.channels()));
    Put32(out, static_cast<std::uint32_t>(clip.frequency()));
    Put32(out, blockAlign * static_cast<std::uint32_t>(clip.frequency()));
    Put16(out, blockAlign);
    Put16(out, static_cast<std::uint32_t>(bits));
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : clip.Samples()) {
        double v = std::clamp(static_cast<double>(s), -1.0, 1.0);
        switch (format) {
        // The same scale as the reader, so that a round trip keeps the value to half a step.
        case WavSampleFormat::Pcm8:
            out.push_back(static_cast<std::uint8_t>(std::min(std::lround(v * 128.0), 127L) + 128));
            break;
        case WavSampleFormat::Pcm16:
            Put16(out, static_cast<std::uint16_t>(std::min(std::lround(v * 32768.0), 32767L)));
            break;
        case WavSampleFormat::Pcm24: {
            auto i = static_cast<std::uint32_t>(std::min(std::lround(v * 8388608.0), 8388607L));
            out.push_back(static_cast<std::uint8_t>(i));
            out.push_back(static_cast<std::uint8_t>(i >> 8));
            out.push_back(static_cast<std::uint8_t>(i >> 16));
            break;
        }
        case WavSampleFormat::Pcm32:
            Put32(out, static_cast<std::uint32_t>(std::min(std::llround(v * 2147483648.0), 2147483647LL)));
            break;
        case WavSampleFormat::Float32: {
            float f = static_cast<float>(v);
            std::uint32_t u;
            std::memcpy(&u, &f, 4);
            Put32(out, u);
            break;
        }
        }
    }
    if (dataBytes & 1) out.push_back(0);
    return out;
}

bool WavFile::Write(const std::filesystem::path& path, const AudioClip& clip, WavSampleFormat format) {
    auto bytes = Encode(clip, format);
    try {
        AtomicFile::Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const IOException& e) {
        Log::Error(fmt::format("Cannot write sound file '{}': {}", path.string(), e.what()));
        return false;
    }
    return true;
}

} // namespace Okavel
