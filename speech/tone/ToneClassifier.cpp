#include "speech/tone/ToneClassifier.h"

#include <algorithm>
#include <cmath>

namespace Sprekto::Tone {

Tone ToneClassifier::Classify(const ToneContour& c, bool afterSyllable) {
    if (!c.valid) return afterSyllable ? Tone::Neutral : Tone::Level;
    const auto& p = c.semitones;
    // From the second point on: a voiced initial (m, n, l) glides into any tone.
    const float rise = p[4] - p[1];
    const float fall = std::max({p[0], p[1], p[2]}) - p[4];
    const bool sinksFirst = std::min(p[1], p[2]) < p[0] - 0.15F;
    const float comeBack = p[4] - std::min({p[1], p[2], p[3]});
    const float mean = c.Mean();

    if (afterSyllable && mean <= -0.8F && std::abs(p[4] - p[0]) < 1.0F && c.duration < 0.3)
        return Tone::Neutral;
    if (fall >= 1.5F && p[4] <= c.Lowest() + 0.3F) return Tone::Falling;
    // High from the start is level even where the voice drifts up on a vowel.
    if (mean >= 0.6F && p[0] >= 0.4F) return Tone::Level;
    if (sinksFirst && comeBack >= 0.7F) return Tone::Dipping;
    if (mean <= -0.9F) return afterSyllable && std::abs(p[4] - p[0]) < 1.0F ? Tone::Neutral : Tone::Dipping;
    if (rise >= 0.75F && p[2] >= p[0] - 0.1F) return Tone::Rising;
    // From well below the middle to well above it, whatever the glide at its start.
    if (p[0] <= -0.5F && p[4] - p[0] >= 1.5F && p[4] >= 0.5F) return Tone::Rising;
    return Tone::Level;
}

} // namespace Sprekto::Tone
