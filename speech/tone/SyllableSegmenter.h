#pragma once
// Cuts a spoken word into its syllables by where the voice sounds: Mandarin
// syllables of our words are parted by an unvoiced consonant or a dip of loudness.
// The recognizer's word times narrow the search when they agree with the voice;
// when they do not (a model's times can be off by a syllable) the voice alone decides.
#include "speech/tone/PitchTracker.h"
#include "speech/tone/Syllable.h"

#include <optional>
#include <utility>
#include <vector>

namespace Sprekto::Tone {

class SyllableSegmenter {
public:
    // Empty when the frames hold no voice at all.
    static std::vector<Syllable> Split(const std::vector<PitchFrame>& frames, int syllableCount,
                                       std::optional<std::pair<double, double>> wordTimes = std::nullopt);
};

} // namespace Sprekto::Tone
