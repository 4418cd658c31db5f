#include "speech/tone/ToneContour.h"

#include <algorithm>
#include <cmath>

namespace Sprekto::Tone {

float ToneContour::Mean() const {
    float sum = 0;
    for (float s : semitones)
        sum += s;
    return sum / Points;
}
float ToneContour::Lowest() const {
    return *std::min_element(semitones.begin(), semitones.end());
}
float ToneContour::Highest() const {
    return *std::max_element(semitones.begin(), semitones.end());
}

std::vector<float> ToneContour::Smoothed(const Syllable& syllable, float referenceHertz) {
    std::vector<float> st;
    if (referenceHertz <= 0) return st;
    for (float hz : syllable.hertz)
        st.push_back(12.0F * std::log2(hz / referenceHertz));
    // A median of five removes single-frame octave jumps without bending the tone.
    std::vector<float> out(st.size());
    for (std::size_t i = 0; i < st.size(); ++i) {
        const std::size_t a = i >= 2 ? i - 2 : 0, b = std::min(st.size(), i + 3);
        std::vector<float> window(st.begin() + static_cast<std::ptrdiff_t>(a),
                                  st.begin() + static_cast<std::ptrdiff_t>(b));
        std::nth_element(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(window.size() / 2),
                         window.end());
        out[i] = window[window.size() / 2];
    }
    // Octave errors that survive the median: fold anything a whole octave off its
    // neighbours' level back.
    for (std::size_t i = 1; i < out.size(); ++i) {
        while (out[i] - out[i - 1] > 9)
            out[i] -= 12;
        while (out[i - 1] - out[i] > 9)
            out[i] += 12;
    }
    return out;
}

ToneContour ToneContour::From(const Syllable& syllable, float referenceHertz) {
    ToneContour c;
    const auto st = Smoothed(syllable, referenceHertz);
    c.duration = syllable.times.empty() ? 0 : syllable.times.back() - syllable.times.front();
    if (st.size() < 6) return c;
    // The first fifth is the voice settling after the consonant; the last tenth
    // the voice letting go.
    const std::size_t first = st.size() / 5, last = st.size() - 1 - st.size() / 10;
    for (int p = 0; p < Points; ++p) {
        const double at = first + (last - first) * double(p) / (Points - 1);
        const auto i = static_cast<std::size_t>(at);
        const double frac = at - double(i);
        const float next = i + 1 < st.size() ? st[i + 1] : st[i];
        c.semitones[static_cast<std::size_t>(p)] = static_cast<float>(st[i] * (1 - frac) + next * frac);
    }
    c.valid = true;
    return c;
}

} // namespace Sprekto::Tone
