/*
 * Paints a practice card's tone strip: Paint clears the painter, then takes the syllables from
 * left to right, gets each one's rectangle from Box, and lays pitch levels, tone shape and heard
 * curve over each other in that order. Shapes and curves are worked out in fractions of the box
 * and turned into pixels last, so they line up at any painter size. Nothing is kept between calls,
 * so a pulse is animated by painting the whole strip again with another value.
 */
#include "speech/practice/ToneCardPainter.h"

#include "speech/tone/ToneShape.h"

#include <algorithm>

namespace Sprekto::Practice {

// Boxes share the width left by the gaps, up to 220 pixels each, and the row is centred. On a 640
// pixel painter two syllables would get 284 each, are held to 220, and start at 88 and 332.
Okavel::Rect ToneCardPainter::Box(const LinePainter& painter, std::size_t index, std::size_t count) {
    const float gap = 24;
    const float width = std::min(220.0F, (float(painter.Width()) - gap * float(count + 1)) /
                                             float(std::max<std::size_t>(count, 1)));
    const float total = width * float(count) + gap * float(count - 1);
    const float left = (float(painter.Width()) - total) / 2 + float(index) * (width + gap);
    return {left, 8, width, float(painter.Height()) - 16};
}

void ToneCardPainter::PaintShape(LinePainter& painter, Tone::Tone tone, Okavel::Rect box, float thickness,
                                 Okavel::Color color) {
    const auto at = [&](float x, float y) {
        return std::pair{box.x + x * box.width, box.y + y * box.height};
    };
    const auto outline = Tone::ToneShape::Outline(tone);
    // Starts at 1 because each stroke joins a point to the one before it; an outline of a single
    // point draws no stroke.
    for (std::size_t k = 1; k < outline.size(); ++k) {
        const auto [x0, y0] = at(outline[k - 1].first, outline[k - 1].second);
        const auto [x1, y1] = at(outline[k].first, outline[k].second);
        painter.Line(x0, y0, x1, y1, thickness, color);
    }
    // The neutral tone is a short, light touch: a dot.
    if (tone == Tone::Tone::Neutral) {
        const auto [x, y] = at(0.5F, outline[0].second);
        painter.Dot(x, y, thickness, color);
    }
}

void ToneCardPainter::Paint(LinePainter& painter, const Tone::PracticeWord& word,
                            const std::optional<Tone::PracticeAnswer>& answer, float pulse) {
    painter.Clear({1, 1, 1, 0});
    const std::size_t count = word.syllables.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto box = Box(painter, i, count);
        const auto at = [&](float x, float y) {
            return std::pair{box.x + 14 + x * (box.width - 28), box.y + 10 + y * (box.height - 20)};
        };
        // A faint frame of five pitch levels, as tone charts draw them.
        for (int level = 0; level < 5; ++level) {
            const auto [x0, y] = at(0, float(level) / 4);
            const auto [x1, _] = at(1, float(level) / 4);
            painter.Line(x0, y, x1, y, 2, {0.85F, 0.85F, 0.9F, 1});
        }
        // Without an answer, or past its last syllable, nothing counts as wrong and the shape
        // rests.
        const bool wrong = answer && i < answer->syllables.size() && !answer->syllables[i].right;
        const float beat = wrong ? pulse : 0;
        Okavel::Color color = ShapeColor;
        if (wrong)
            color = {ShapeColor.r + (PulseColor.r - ShapeColor.r) * beat,
                     ShapeColor.g + (PulseColor.g - ShapeColor.g) * beat,
                     ShapeColor.b + (PulseColor.b - ShapeColor.b) * beat, 1};
        // At a pulse of 0.5 the shape is 19 pixels thick and halfway to the pulse colour.
        const float thickness = 14 + 10 * beat;
        // The same 14 and 10 pixel margins as in the lambda above; if they differed, the curve
        // would no longer lie on its shape.
        PaintShape(painter, word.tones[i], {box.x + 14, box.y + 10, box.width - 28, box.height - 20},
                   thickness, color);
        if (!answer || i >= answer->syllables.size()) continue;
        const auto& heard = answer->syllables[i];
        // The child's voice, centred on the box's middle like the shapes.
        if (heard.curve.size() < 2) continue;
        // Only the movement of the voice matters, not how high it is: the curve's own mean is
        // taken off and the shape's put in its place. Semitones 2, 4, 6 against a shape mean of 1
        // become -1, 1, 3.
        float mean = 0;
        for (float s : heard.curve)
            mean += s;
        mean /= float(heard.curve.size());
        float shapeMean = 0;
        for (int k = 0; k <= 10; ++k)
            shapeMean += Tone::ToneShape::SemitonesAt(heard.target, float(k) / 10);
        shapeMean /= 11;
        for (std::size_t k = 1; k < heard.curve.size(); ++k) {
            // The points are spread evenly over the box, five of them at 0, 0.25, 0.5, 0.75 and 1;
            // the size check above keeps the divisor from being zero.
            const float xa = float(k - 1) / float(heard.curve.size() - 1),
                        xb = float(k) / float(heard.curve.size() - 1);
            const auto [x0, y0] = at(xa, Tone::ToneShape::HeightFor(heard.curve[k - 1] - mean + shapeMean));
            const auto [x1, y1] = at(xb, Tone::ToneShape::HeightFor(heard.curve[k] - mean + shapeMean));
            // A stroke takes the colour of its end point, and a point without a flag counts as
            // straying.
            const bool follows = k < heard.follows.size() && heard.follows[k];
            painter.Line(x0, y0, x1, y1, 7, follows ? FollowsColor : StraysColor);
        }
    }
}

} // namespace Sprekto::Practice
