// The pitch tracker and the tone classifier against speech and signals of known
// pitch made here: sox tones and glides with noise for the tracker, espeak-ng
// syllables in voices the classifier's thresholds were never set on (other
// variants, child-like pitch, a room's noise) for the tones.
//
//   speech_tone_bench [work folder]
#include "speech/tone/PitchTracker.h"
#include "speech/tone/SpeakerPitch.h"
#include "speech/tone/SyllableSegmenter.h"
#include "speech/tone/ToneClassifier.h"
#include "speech/tone/ToneContour.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Sprekto::Tone;
namespace fs = std::filesystem;

fs::path work;

bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<float> ReadFloats(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v))
        samples.push_back(v * 32768.0F);
    return samples;
}

// A sox-made signal at 16 kHz as floats, with its command's effects appended.
std::vector<float> Sox(const std::string& name, const std::string& synth) {
    const auto out = work / (name + ".f32");
    if (!fs::exists(out)) Run("sox -n -r 16000 -c 1 -t f32 '" + out.string() + "' " + synth);
    return ReadFloats(out);
}

double CpuSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

struct Signal {
    std::string name, synth;
    double from, to, seconds; // the true pitch glides from `from` to `to` Hz over `seconds`
};

void BenchTracker() {
    // Voice-like: a harmonic-rich wave (the glottis's buzz), a sine, and noise added.
    std::vector<Signal> signals;
    for (double f : {90.0, 140.0, 220.0, 330.0, 450.0})
        for (const char* wave : {"sawtooth", "sine", "square"})
            signals.push_back({std::string(wave) + "-" + std::to_string(int(f)),
                               std::string("synth 1 ") + wave + " " + std::to_string(f), f, f, 1});
    for (auto [a, b] : {std::pair{120.0, 260.0}, {300.0, 180.0}, {200.0, 420.0}, {400.0, 150.0}})
        for (const char* wave : {"sawtooth", "triangle"})
            signals.push_back(
                {std::string("glide-") + wave + "-" + std::to_string(int(a)) + "-" + std::to_string(int(b)),
                 std::string("synth 1 ") + wave + " " + std::to_string(a) + ":" + std::to_string(b), a, b,
                 1});
    long frames = 0, gross = 0;
    double errorSum = 0, audioSeconds = 0, cpu = 0;
    for (int noisy = 0; noisy < 2; ++noisy) {
        for (const auto& s : signals) {
            auto samples = Sox(s.name, s.synth + " vol 0.5");
            if (noisy) {
                // Noise 20 dB under the voice, as in a living room.
                const auto noise = Sox("noise", "synth 1 whitenoise vol 0.05");
                for (std::size_t i = 0; i < samples.size() && i < noise.size(); ++i)
                    samples[i] += noise[i];
            }
            const double start = CpuSeconds();
            PitchTracker tracker;
            for (std::size_t i = 0; i < samples.size(); i += 1600)
                tracker.Push(samples.data() + i, std::min<std::size_t>(1600, samples.size() - i));
            cpu += CpuSeconds() - start;
            audioSeconds += double(samples.size()) / 16000;
            for (const auto& f : tracker.Frames()) {
                if (f.time < 0.05 || f.time > s.seconds - 0.05) continue;
                // sox glides linearly in frequency.
                const double truth = s.from + (s.to - s.from) * f.time / s.seconds;
                ++frames;
                if (!f.voiced()) {
                    ++gross;
                    continue;
                }
                const double semitones = std::abs(12 * std::log2(f.hertz / truth));
                if (semitones > 12 * std::log2(1.2))
                    ++gross; // more than 20 % off
                else
                    errorSum += semitones;
            }
        }
    }
    const double grossRate = 100.0 * double(gross) / double(frames);
    const double meanError = errorSum / double(frames - gross);
    const double perHundredMs = 1000.0 * cpu / (audioSeconds * 10);
    std::printf("pitch tracker: %ld frames, gross error %.2f %% (goal <= 2 %%), mean error %.3f semitones "
                "(goal <= 1)\n",
                frames, grossRate, meanError);
    std::printf(
        "pitch tracker: %.3f ms processor time per 100 ms of audio (goal <= 0.5), %.4f times real time\n",
        perHundredMs, cpu / audioSeconds);
}

struct Voice {
    std::string name, espeak, sox; // espeak voice and options, sox effects after
};

// One syllable or a pair, spoken, cut into its syllables; `noisy` adds a room's
// hiss about 20 dB under the voice.
std::vector<Syllable> Hear(const std::string& pinyin, const Voice& voice, int syllables,
                           const std::string& tag, bool noisy) {
    const auto wav = work / ("say-" + tag + ".wav");
    const auto raw = work / ("say-" + tag + ".f32");
    if (!fs::exists(raw)) {
        if (!Run("espeak-ng " + voice.espeak + " -w '" + wav.string() + "' '" + pinyin + "'")) return {};
        Run("sox '" + wav.string() + "' -r 16000 -c 1 -t f32 '" + raw.string() + "' " + voice.sox);
    }
    auto samples = ReadFloats(raw);
    if (noisy) {
        unsigned seed = 12345;
        for (auto& s : samples) {
            seed = seed * 1664525u + 1013904223u;
            s += (float((seed >> 9) & 0xFFFF) / 65535.0F - 0.5F) * 600.0F;
        }
    }
    return SyllableSegmenter::Split(PitchTracker::Track(samples), syllables);
}

// `voices`: the set to hear; `title` says which.
void BenchTones(const char* title, const std::vector<Voice>& voices, std::size_t offset) {
    const std::vector<std::string> syllables = {
        "ma",    "ba",   "da",  "na",   "la",  "mi",   "bu",  "du",  "fa",   "hao", "ni",   "li",
        "lao",   "tian", "men", "ping", "guo", "shi",  "xie", "zai", "jian", "kai", "ting", "zhi",
        "shang", "xia",  "zuo", "you",  "yi",  "san",  "si",  "wu",  "liu",  "qi",  "jiu",  "mao",
        "gou",   "yu",   "hua", "che",  "shu", "tang", "mei", "bao", "long", "yang"};
    constexpr std::size_t PerVoice = 16;
    int confusion[6][6] = {};
    int total = 0, right = 0;
    std::size_t n = offset;
    for (const auto& voice : voices) {
        struct Said {
            int tone;
            std::vector<Syllable> syllables;
        };
        std::vector<Said> said;
        SpeakerPitch speaker;
        for (std::size_t i = 0; i < PerVoice; ++i) {
            // Each voice says a different slice of the syllables, so the set spans them all.
            const std::string syllable = syllables[(n * 7 + i) % syllables.size()];
            for (int tone = 1; tone <= 5; ++tone) {
                // A neutral syllable only follows another: it is heard after a first-tone one.
                const bool neutral = tone == 5;
                const std::string text = neutral ? "ma1 " + syllable + "5" : syllable + std::to_string(tone);
                const std::string tag = std::to_string(n) + "-" + syllable + std::to_string(tone);
                said.push_back({tone, Hear(text, voice, neutral ? 2 : 1, tag, voice.name == "room noise")});
                speaker.Hear(SpeakerPitch::Median(said.back().syllables));
            }
        }
        // As in a practice session: by now the app has heard this speaker's voice.
        for (const auto& s : said) {
            const float reference = speaker.Reference(SpeakerPitch::Median(s.syllables));
            const std::size_t expected = s.tone == 5 ? 2 : 1;
            int heard = 0;
            if (s.syllables.size() == expected)
                heard = Number(
                    ToneClassifier::Classify(ToneContour::From(s.syllables.back(), reference), expected > 1));
            ++confusion[s.tone][heard];
            ++total;
            if (heard == s.tone) ++right;
        }
        ++n;
    }
    std::printf("tone classification, %s: %d syllables in %zu voices, %.1f %% right (goal >= 95 %%)\n", title,
                total, voices.size(), 100.0 * right / total);
    std::printf("confusion (rows: said, columns: heard; 0 = no syllable found)\n      ");
    for (int h = 0; h <= 5; ++h)
        std::printf("%6d", h);
    std::printf("\n");
    for (int t = 1; t <= 5; ++t) {
        std::printf("tone %d", t);
        for (int h = 0; h <= 5; ++h)
            std::printf("%6d", confusion[t][h]);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    work = argc > 1 ? fs::path(argv[1]) : fs::path(OKAVEL_SPEECH_BENCH_DIR) / "tone-bench";
    fs::create_directories(work);
    BenchTracker();
    // The classifier's thresholds were set looking at these voices.
    BenchTones("tuning voices",
               {
                   {"default", "-v cmn-latn-pinyin -s 130", ""},
                   {"female f2", "-v cmn-latn-pinyin+f2 -s 130", ""},
                   {"male m3", "-v cmn-latn-pinyin+m3 -s 150", ""},
                   {"female f4, slow", "-v cmn-latn-pinyin+f4 -s 110", ""},
                   {"child-like (high, fast)", "-v cmn-latn-pinyin+f3 -p 80 -s 160", "pitch 500"},
                   {"child-like (higher)", "-v cmn-latn-pinyin -p 70 -s 140", "pitch 700"},
                   {"male m2", "-v cmn-latn-pinyin+m2 -s 130", ""},
                   {"room noise", "-v cmn-latn-pinyin+f1 -s 130", ""},
               },
               0);
    // Never looked at while the thresholds were set: other voices, speeds, pitches.
    BenchTones("held-out voices",
               {
                   {"female f5", "-v cmn-latn-pinyin+f5 -s 120", ""},
                   {"male m4", "-v cmn-latn-pinyin+m4 -s 140", ""},
                   {"male m6, quick", "-v cmn-latn-pinyin+m6 -s 170", ""},
                   {"child-like girl", "-v cmn-latn-pinyin+f1 -p 75 -s 150", "pitch 650"},
                   {"child-like boy", "-v cmn-latn-pinyin+m5 -p 85 -s 150", "pitch 800"},
                   {"slow adult", "-v cmn-latn-pinyin+m7 -s 100", ""},
                   {"room noise", "-v cmn-latn-pinyin+f5 -s 140", ""},
               },
               20);
    return 0;
}
