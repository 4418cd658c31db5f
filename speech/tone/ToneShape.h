#pragma once
// The drawn shape of each tone, as a child's book draws it: a line through a box
// whose top is high pitch (0 = top, 1 = bottom), and the same shape in semitones
// for comparing a child's curve with it.
#include "speech/tone/Tone.h"

#include <utility>
#include <vector>

namespace Sprekto::Tone {

struct ToneShape {
    // Points (x from 0 to 1, y from 0 at the top to 1 at the bottom).
    static std::vector<std::pair<float, float>> Outline(Tone tone);
    // The shape's pitch at x (0 to 1) in semitones around the middle of a voice.
    static float SemitonesAt(Tone tone, float x);
    // Where the box's y (0 top, 1 bottom) lies for a pitch in semitones.
    static float HeightFor(float semitones);
};

} // namespace Sprekto::Tone
