// Any bytes: the WAV reader refuses them with a reason or gives a clip with sane
// sizes and finite samples, and what it gives survives a write and a
// second read unchanged in shape.
#include "platform/audio/WavFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

using Okavel::WavFile;
using Okavel::WavSampleFormat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string error;
    const auto clip = WavFile::Parse(std::span<const std::uint8_t>(data, size), "fuzz", error);
    if (!clip) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (clip->channels() <= 0 || clip->frequency() <= 0 || clip->samples() < 0) std::abort();
    // The decoded samples can never take more room than the bytes that held them,
    // whatever sizes the header claims.
    if (clip->Samples().size() > size) std::abort();
    for (float sample : clip->Samples()) {
        if (!std::isfinite(sample)) std::abort();
    }
    const auto bytes = WavFile::Encode(*clip, WavSampleFormat::Float32);
    const auto again = WavFile::Parse(bytes, "fuzz", error);
    if (!again || again->channels() != clip->channels() || again->frequency() != clip->frequency() ||
        again->samples() != clip->samples()) {
        std::abort();
    }
    return 0;
}
