#pragma once
// The utterances a model is trained and measured on: recipes drawn from a seeded
// generator (which words, which voice, how loud, how much silence and noise),
// rendered through the synthesizer. Training and held-out recipes use disjoint
// voice variants, speeds, pitches and noise colours, so the held-out figures say
// how the model does on speech it never heard.
#include "tools/wordmodel/Synthesizer.h"
#include "tools/wordmodel/Vocabulary.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Okavel::WordModel {

enum class Noise { None, White, Pink, Brown, Hum, Rumble };

struct UtteranceRecipe {
    std::vector<int> words; // vocabulary indices; empty for silence or noise alone
    Voice voice;
    bool pauses = false; // commas between the words
    double gain = 1.0;
    double leadSeconds = 0.3, trailSeconds = 0.3;
    Noise noise = Noise::None;
    double noiseDb = 0; // SNR in dB with words; with no words, the noise's level in dB below full scale
    uint32_t seed = 0;
};

struct Utterance {
    std::vector<int> words;
    std::vector<float> samples;
    // Where the synthesized speech lies in `samples` (empty range without words).
    size_t speechBegin = 0, speechEnd = 0;
};

enum class CorpusPart { Training, HeldOut };

struct CorpusSize {
    int singleWordsPerWord = 30; // recipes of one word, per vocabulary word
    int sequences = 500;         // recipes of 2-4 words
    int quiet = 80;              // silence or noise alone
};

std::vector<UtteranceRecipe> PlanCorpus(const Vocabulary& vocabulary, CorpusPart part, const CorpusSize& size,
                                        uint32_t seed);

// The pinyin espeak-ng speaks for the recipe's words.
std::string RecipeText(const Vocabulary& vocabulary, const UtteranceRecipe& recipe);

Utterance Render(const Vocabulary& vocabulary, const UtteranceRecipe& recipe,
                 const std::filesystem::path& scratch);

// Renders every recipe on `threads` threads (each with a scratch folder of its own
// under `scratch`); the result does not depend on the thread count.
std::vector<Utterance> RenderAll(const Vocabulary& vocabulary, const std::vector<UtteranceRecipe>& recipes,
                                 const std::filesystem::path& scratch, int threads);

// The recipe's words as the recognizer would write them, separated by spaces.
std::string Transcript(const Vocabulary& vocabulary, const std::vector<int>& words);

} // namespace Okavel::WordModel
