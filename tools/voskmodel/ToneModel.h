#pragma once
// A tiny recognition model that the real libvosk loads and decodes without any
// recorded speech: every word is a sine tone of its own pitch, silence is silence.
// Tests and benchmarks synthesise the same tones with the helpers below.
#include <filesystem>
#include <string>
#include <vector>

namespace Okavel::VoskModel {

struct ToneWord {
    std::string word;
    double frequency; // Hz
};

constexpr int ToneSampleRate = 16000;
// Amplitude of the tones in libvosk's sample form (signed 16-bit values as floats).
constexpr float ToneAmplitude = 0.3F * 32767.0F;

// The vocabulary, in word-id order starting at 1. Mostly Chinese so that results
// exercise the UTF-8 path.
const std::vector<ToneWord>& ToneWords();
const ToneWord& FindToneWord(const std::string& word);

// Appends `seconds` of the word's tone (phase-continuous within one call).
void AppendTone(std::vector<float>& samples, const std::string& word, double seconds);
void AppendSilence(std::vector<float>& samples, double seconds);

enum class ToneGraph {
    Static,  // graph/HCLG.fst: libvosk decodes freely and ignores grammars
    Runtime, // graph/HCLr.fst + Gr.fst: libvosk builds a graph from each grammar
};

// Writes a folder-layout model into `folder` (created if missing). Needs OpenFst's
// command-line tools; throws std::runtime_error when a step fails.
void GenerateToneModel(const std::filesystem::path& folder, ToneGraph graph = ToneGraph::Static);

} // namespace Okavel::VoskModel
