#include "speech/tone/SpeakerPitch.h"

#include <algorithm>
#include <cmath>

namespace Sprekto::Tone {

float SpeakerPitch::Median(const std::vector<Syllable>& syllables) {
    // Each syllable weighs alike, whatever its length: in 老師 the low lǎo and
    // the high shī meet in the middle, not at whichever lasted longer.
    double logSum = 0;
    int counted = 0;
    for (const auto& s : syllables) {
        if (s.hertz.empty()) continue;
        std::vector<float> own = s.hertz;
        auto middle = own.begin() + static_cast<std::ptrdiff_t>(own.size() / 2);
        std::nth_element(own.begin(), middle, own.end());
        logSum += std::log(*middle);
        ++counted;
    }
    return counted ? static_cast<float>(std::exp(logSum / counted)) : 0.0F;
}

namespace {
// A word this far from the usual voice is someone else's (a parent showing how,
// a sibling): their own voice is measured from scratch.
constexpr double AnotherSpeakerSemitones = 5;
} // namespace

bool SpeakerPitch::IsAnotherSpeaker(float utteranceMedian) const {
    if (_heard == 0 || utteranceMedian <= 0) return false;
    const double usual = _logSum / _heard;
    return std::abs(12 * (std::log(utteranceMedian) - usual) / std::log(2.0)) > AnotherSpeakerSemitones;
}

void SpeakerPitch::Hear(float utteranceMedian) {
    if (utteranceMedian <= 0) return;
    if (IsAnotherSpeaker(utteranceMedian)) {
        _logSum = 0;
        _heard = 0;
    }
    _logSum += std::log(utteranceMedian);
    ++_heard;
}

float SpeakerPitch::Reference(float utteranceMedian) const {
    if (_heard == 0 || utteranceMedian <= 0 || IsAnotherSpeaker(utteranceMedian)) return utteranceMedian;
    // One word's median leans with its tones (a word of falling tones sits low);
    // after three words the usual voice alone is the middle.
    const double usual = _logSum / _heard;
    const double weight = std::min(1.0, _heard / 3.0);
    return static_cast<float>(std::exp(weight * usual + (1 - weight) * std::log(utteranceMedian)));
}

} // namespace Sprekto::Tone
