#pragma once
// Draws the card's tone strip: one box a syllable with its tone's shape, and
// after a try the child's pitch curve over it (green where it keeps to the
// shape, orange where it strays). A wrong tone's shape can pulse.
#include "speech/practice/LinePainter.h"
#include "speech/tone/PracticeAnswer.h"
#include "speech/tone/PracticeWord.h"

#include <optional>

namespace Sprekto::Practice {

class ToneCardPainter {
public:
    static constexpr Okavel::Color ShapeColor{0.36F, 0.49F, 0.84F, 1};
    static constexpr Okavel::Color PulseColor{0.91F, 0.30F, 0.24F, 1};
    static constexpr Okavel::Color FollowsColor{0.18F, 0.70F, 0.33F, 1};
    static constexpr Okavel::Color StraysColor{0.96F, 0.55F, 0.10F, 1};

    // `pulse` from 0 to 1: how far the wrong tones' shapes are into their beat.
    static void Paint(LinePainter& painter, const Tone::PracticeWord& word,
                      const std::optional<Tone::PracticeAnswer>& answer, float pulse);
    // One tone's shape inside `box` (pixels: left, top, width, height).
    static void PaintShape(LinePainter& painter, Tone::Tone tone, Okavel::Rect box, float thickness,
                           Okavel::Color color);
    // The box of syllable `index` of `count`, in pixels: left, top, width, height.
    static Okavel::Rect Box(const LinePainter& painter, std::size_t index, std::size_t count);
};

} // namespace Sprekto::Practice
