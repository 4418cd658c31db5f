#include "tools/wordmodel/Corpus.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <random>
#include <thread>

namespace Okavel::WordModel {

namespace fs = std::filesystem;

namespace {

struct VoiceSpace {
    std::vector<std::string> variants;
    std::vector<int> speeds, pitches;
    std::vector<Noise> noises;
    std::vector<double> snrs;
};

const VoiceSpace& Space(CorpusPart part) {
    static const VoiceSpace training{
        {"m1",      "m2",       "m3",     "m4",     "m5",     "m6",    "f1",    "f2",     "f3",
         "f4",      "klatt",    "klatt3", "klatt4", "Andy",   "Alex",  "Annie", "adam",   "antonio",
         "belinda", "benjamin", "david",  "edward", "john",   "linda", "max",   "michel", "paul",
         "quincy",  "robert",   "steph",  "travis", "victor", "zac",   "iven",  "Mike",   "Lee"},
        {115, 130, 150, 170, 195, 215},
        {25, 35, 45, 55, 65, 80},
        {Noise::None, Noise::White, Noise::Rumble, Noise::Rumble, Noise::Hum},
        {30, 22, 16, 12, 8}};
    static const VoiceSpace heldOut{{"m7", "f5", "klatt2", "m8"},
                                    {140, 185},
                                    {40, 70},
                                    {Noise::None, Noise::Pink, Noise::Brown},
                                    {24, 18}};
    return part == CorpusPart::Training ? training : heldOut;
}

// Draws from the raw generator only, so that plans are the same with every standard library.
class Draw {
public:
    explicit Draw(uint32_t seed) : _engine(seed) {}
    uint32_t Next() { return uint32_t(_engine()); }
    int Below(size_t count) { return int(Next() % count); }
    double Unit() { return Next() / 4294967296.0; }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    template <typename T> const T& Pick(const std::vector<T>& values) {
        return values[size_t(Below(values.size()))];
    }

private:
    std::mt19937 _engine;
};

UtteranceRecipe Recipe(Draw& draw, const VoiceSpace& space, std::vector<int> words) {
    UtteranceRecipe recipe;
    recipe.words = std::move(words);
    recipe.voice = {draw.Pick(space.variants), draw.Pick(space.speeds), draw.Pick(space.pitches),
                    int(draw.Between(60, 110))};
    recipe.pauses = recipe.words.size() > 1 && draw.Below(3) == 0;
    recipe.gain = std::exp(draw.Between(std::log(0.15), std::log(1.2)));
    recipe.leadSeconds = draw.Between(0.1, 0.7);
    recipe.trailSeconds = draw.Between(0.2, 0.8);
    recipe.noise = draw.Pick(space.noises);
    recipe.noiseDb = draw.Pick(space.snrs);
    recipe.seed = draw.Next();
    return recipe;
}

// Unit-variance noise of the given colour.
std::vector<float> NoiseSignal(Noise colour, size_t count, uint32_t seed) {
    std::mt19937 engine(seed);
    auto gaussian = [&] {
        const double u1 = (double(engine()) + 1.0) / 4294967297.0, u2 = double(engine()) / 4294967296.0;
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    };
    std::vector<double> values(count);
    double b0 = 0, b1 = 0, b2 = 0, brown = 0;
    const double slope = 0.5 + 0.45 * (double(engine()) / 4294967296.0);
    for (size_t i = 0; i < count; ++i) {
        const double white = gaussian();
        switch (colour) {
        case Noise::Pink: // Paul Kellet's economy filter
            b0 = 0.99765 * b0 + white * 0.0990460;
            b1 = 0.96300 * b1 + white * 0.2965164;
            b2 = 0.57000 * b2 + white * 1.0526913;
            values[i] = b0 + b1 + b2 + white * 0.1848;
            break;
        case Noise::Brown:
            brown = 0.995 * brown + white;
            values[i] = brown;
            break;
        case Noise::Rumble: // white noise through a one-pole low-pass of a seeded slope
            brown = slope * brown + white;
            values[i] = brown;
            break;
        case Noise::Hum:
            values[i] = std::sin(2.0 * std::numbers::pi * 100.0 * double(i) / SampleRate) +
                        0.5 * std::sin(2.0 * std::numbers::pi * 300.0 * double(i) / SampleRate) + 0.3 * white;
            break;
        default:
            values[i] = white;
        }
    }
    double energy = 0;
    for (double value : values)
        energy += value * value;
    const double scale = count ? 1.0 / std::sqrt(std::max(energy / double(count), 1e-12)) : 1.0;
    std::vector<float> noise(count);
    for (size_t i = 0; i < count; ++i)
        noise[i] = float(values[i] * scale);
    return noise;
}

// espeak-ng leaves a little silence around what it says; the labels start where the
// signal rises above a small share of its loudest 10 ms.
std::pair<size_t, size_t> SpeechExtent(const std::vector<float>& samples) {
    const size_t window = SampleRate / 100;
    std::vector<double> energies;
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        double energy = 0;
        for (size_t i = at; i < at + window; ++i)
            energy += double(samples[i]) * samples[i];
        energies.push_back(energy);
    }
    if (energies.empty()) return {0, samples.size()};
    const double threshold = *std::max_element(energies.begin(), energies.end()) * 1e-3;
    size_t first = 0, last = energies.size() - 1;
    while (first < last && energies[first] < threshold)
        ++first;
    while (last > first && energies[last] < threshold)
        --last;
    return {first * window, (last + 1) * window};
}

} // namespace

std::vector<UtteranceRecipe> PlanCorpus(const Vocabulary& vocabulary, CorpusPart part, const CorpusSize& size,
                                        uint32_t seed) {
    const auto& space = Space(part);
    Draw draw(seed ^ (part == CorpusPart::Training ? 0x5eedu : 0x4e1du));
    const int words = int(vocabulary.Words().size());
    std::vector<UtteranceRecipe> recipes;
    for (int round = 0; round < size.singleWordsPerWord; ++round)
        for (int w = 0; w < words; ++w)
            recipes.push_back(Recipe(draw, space, {w}));
    for (int s = 0; s < size.sequences; ++s) {
        std::vector<int> sequence(size_t(2 + draw.Below(3)));
        for (int& word : sequence)
            word = draw.Below(size_t(words));
        recipes.push_back(Recipe(draw, space, sequence));
    }
    for (int q = 0; q < size.quiet; ++q) {
        UtteranceRecipe recipe = Recipe(draw, space, {});
        recipe.leadSeconds = draw.Between(0.5, 2.0);
        recipe.trailSeconds = 0;
        // Every other one is digital silence, the rest noise 30-60 dB below full scale.
        recipe.noise = q % 2 == 0 ? Noise::None : draw.Pick(space.noises);
        if (recipe.noise == Noise::None && q % 2) recipe.noise = Noise::White;
        recipe.noiseDb = draw.Between(30, 60);
        recipes.push_back(recipe);
    }
    return recipes;
}

std::string RecipeText(const Vocabulary& vocabulary, const UtteranceRecipe& recipe) {
    std::string text;
    for (int word : recipe.words)
        text += (text.empty() ? "" : recipe.pauses ? ", " : " ") + vocabulary.Words()[size_t(word)].pinyin;
    return text;
}

Utterance Render(const Vocabulary& vocabulary, const UtteranceRecipe& recipe, const fs::path& scratch) {
    Utterance utterance;
    utterance.words = recipe.words;
    std::vector<float> speech;
    if (!recipe.words.empty()) speech = Synthesize(RecipeText(vocabulary, recipe), recipe.voice, scratch);
    const auto lead = size_t(recipe.leadSeconds * SampleRate);
    const auto trail = size_t(recipe.trailSeconds * SampleRate);
    utterance.samples.assign(lead, 0.0F);
    double speechEnergy = 0;
    for (float value : speech) {
        utterance.samples.push_back(float(value * recipe.gain));
        speechEnergy += double(utterance.samples.back()) * utterance.samples.back();
    }
    utterance.samples.resize(utterance.samples.size() + trail, 0.0F);
    if (!speech.empty()) {
        const auto [begin, end] = SpeechExtent(speech);
        utterance.speechBegin = lead + begin;
        utterance.speechEnd = lead + end;
    }
    if (recipe.noise == Noise::None) return utterance;
    const double noiseRms = speech.empty() ? 32767.0 * std::pow(10.0, -recipe.noiseDb / 20.0)
                                           : std::sqrt(speechEnergy / double(speech.size())) *
                                                 std::pow(10.0, -recipe.noiseDb / 20.0);
    const auto noise = NoiseSignal(recipe.noise, utterance.samples.size(), recipe.seed);
    for (size_t i = 0; i < noise.size(); ++i)
        utterance.samples[i] =
            std::clamp(float(utterance.samples[i] + noise[i] * noiseRms), -32768.0F, 32767.0F);
    return utterance;
}

std::vector<Utterance> RenderAll(const Vocabulary& vocabulary, const std::vector<UtteranceRecipe>& recipes,
                                 const fs::path& scratch, int threads) {
    std::vector<Utterance> utterances(recipes.size());
    threads = std::max(1, threads);
    std::vector<std::exception_ptr> failures(static_cast<size_t>(threads));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            try {
                for (size_t i = size_t(t); i < recipes.size(); i += size_t(threads))
                    utterances[i] = Render(vocabulary, recipes[i], scratch / ("worker-" + std::to_string(t)));
            } catch (...) {
                failures[size_t(t)] = std::current_exception();
            }
        });
    for (auto& worker : workers)
        worker.join();
    for (auto& failure : failures)
        if (failure) std::rethrow_exception(failure);
    return utterances;
}

std::string Transcript(const Vocabulary& vocabulary, const std::vector<int>& words) {
    std::string text;
    for (int word : words)
        text += (text.empty() ? "" : " ") + vocabulary.Words()[size_t(word)].word;
    return text;
}

} // namespace Okavel::WordModel
