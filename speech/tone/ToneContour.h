#pragma once
// A syllable's pitch as a shape: semitones from the speaker's reference at five
// evenly spaced points of its voiced part, after the consonant's onset glide is
// trimmed and the octave slips of the tracker are smoothed away.
#include "speech/tone/Syllable.h"

#include <array>
#include <vector>

namespace Sprekto::Tone {

struct ToneContour {
    static constexpr int Points = 5;
    std::array<float, Points> semitones{};
    double duration = 0; // seconds of voice
    bool valid = false;  // too little voice to tell a shape

    float Mean() const;
    float Lowest() const;
    float Highest() const;

    static ToneContour From(const Syllable& syllable, float referenceHertz);
    // The semitones of each voiced frame, smoothed, for drawing.
    static std::vector<float> Smoothed(const Syllable& syllable, float referenceHertz);
};

} // namespace Sprekto::Tone
