/*
 * Gets speech samples by running two programs in turn: espeak-ng writes a wave file, sox converts
 * it to headerless 16-bit mono, and the result is read back as floats. Both file names are fixed
 * inside `scratch`, so each call overwrites the files of the one before.
 */
#include "tools/wordmodel/Synthesizer.h"

#include "tools/voskmodel/ModelFiles.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace Okavel::WordModel {

namespace fs = std::filesystem;

std::vector<float> Synthesize(const std::string& pinyin, const Voice& voice, const fs::path& scratch) {
    fs::create_directories(scratch);
    const fs::path wave = scratch / "speech.wav";
    const fs::path raw = scratch / "speech.raw";
    VoskModel::Run({"espeak-ng", "-v", "cmn-latn-pinyin+" + voice.variant, "-s", std::to_string(voice.speed),
                    "-p", std::to_string(voice.pitch), "-a", std::to_string(voice.amplitude), "-w",
                    wave.string(), pinyin});
    // -D turns dithering off, which would otherwise add random noise, and -R keeps sox's random
    // numbers repeatable.
    VoskModel::Run({"sox", "-V1", "-R", "-D", wave.string(), "-r", std::to_string(SampleRate), "-c", "1",
                    "-b", "16", "-e", "signed-integer", "-t", "raw", raw.string()});
    std::ifstream in(raw, std::ios::binary);
    if (!in) throw std::runtime_error("sox wrote no samples for " + pinyin);
    std::vector<float> samples;
    // sox writes the host's byte order, and both run on this machine.
    for (int16_t value = 0; in.read(reinterpret_cast<char*>(&value), sizeof value);)
        samples.push_back(float(value));
    // A file that exists but holds no whole sample is an error too, so callers never get an empty
    // vector.
    if (samples.empty()) throw std::runtime_error("espeak-ng spoke nothing for " + pinyin);
    return samples;
}

} // namespace Okavel::WordModel
