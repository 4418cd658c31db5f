#pragma once
// Mandarin speech from espeak-ng's cmn-latn-pinyin voice, resampled by sox to the
// 16 kHz mono form the models are trained on, as samples in libvosk's form (signed
// 16-bit values as floats).
#include <filesystem>
#include <string>
#include <vector>

namespace Okavel::WordModel {

constexpr int SampleRate = 16000;

struct Voice {
    std::string variant; // an espeak-ng voice variant ("m3", "f2", "klatt")
    int speed = 160;     // words a minute
    int pitch = 50;      // 0..99
    int amplitude = 100; // 0..200
};

// Speaks `pinyin` (tone-numbered syllables; commas make pauses). `scratch` is a
// folder for the intermediate files, one per caller at a time. Throws
// std::runtime_error when espeak-ng or sox fails.
std::vector<float> Synthesize(const std::string& pinyin, const Voice& voice,
                              const std::filesystem::path& scratch);

} // namespace Okavel::WordModel
