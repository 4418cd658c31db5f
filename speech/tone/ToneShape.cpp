/*
 * Holds each tone's outline as points in a box and converts between box height and semitones, with
 * the box's middle at 0 and its edges at 3.5 either way.
 */
#include "speech/tone/ToneShape.h"

#include <algorithm>

namespace Sprekto::Tone {

namespace {
// The box spans this many semitones above and below the middle.
constexpr float HalfRange = 3.5F;
} // namespace

std::vector<std::pair<float, float>> ToneShape::Outline(Tone tone) {
    switch (tone) {
    case Tone::Level:
        return {{0.0F, 0.18F}, {1.0F, 0.18F}};
    case Tone::Rising:
        return {{0.0F, 0.62F}, {1.0F, 0.12F}};
    case Tone::Dipping:
        return {{0.0F, 0.5F}, {0.25F, 0.75F}, {0.5F, 0.88F}, {0.75F, 0.7F}, {1.0F, 0.3F}};
    case Tone::Falling:
        return {{0.0F, 0.12F}, {1.0F, 0.88F}};
    case Tone::Neutral:
        return {{0.4F, 0.7F}, {0.6F, 0.7F}};
    }
    return {};
}

float ToneShape::SemitonesAt(Tone tone, float x) {
    const auto outline = Outline(tone);
    float y = outline.front().second;
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const auto [x0, y0] = outline[i - 1];
        const auto [x1, y1] = outline[i];
        // The last segment also takes any x beyond it, and the clamp then holds the end height;
        // neutral is thus flat across the whole width.
        if (x <= x1 || i + 1 == outline.size()) {
            const float t = x1 > x0 ? std::clamp((x - x0) / (x1 - x0), 0.0F, 1.0F) : 0.0F;
            y = y0 + (y1 - y0) * t;
            break;
        }
    }
    // y grows downward, hence the subtraction: level's 0.18 gives 0.32 * 7 = 2.24 semitones.
    return (0.5F - y) * 2 * HalfRange;
}

// Pitches beyond 3.5 semitones stay on the box's edge.
float ToneShape::HeightFor(float semitones) {
    return std::clamp(0.5F - semitones / (2 * HalfRange), 0.0F, 1.0F);
}

} // namespace Sprekto::Tone
