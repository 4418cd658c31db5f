#pragma once
// Where a speaker's voice sits, so that a child's high voice and an adult's low
// one are read alike: pitch is compared in semitones from the speaker's own
// middle. At first that is the median of the word itself; after a few words it
// is their usual voice (the mean of their words' medians, in log-frequency).
#include "speech/tone/Syllable.h"

#include <vector>

namespace Sprekto::Tone {

class SpeakerPitch {
public:
    // The middle of one utterance, in Hz (0 when it has no voice): the mean, in
    // log-frequency, of its syllables' medians.
    static float Median(const std::vector<Syllable>& syllables);

    // Mixes one more utterance into what is known of the speaker.
    void Hear(float utteranceMedian);
    // The reference for an utterance with this median: the speaker's usual
    // middle once known, leaning on the utterance itself at first.
    float Reference(float utteranceMedian) const;
    int Heard() const { return _heard; }
    // Whether this utterance sits so far from the usual voice that another person said it.
    bool IsAnotherSpeaker(float utteranceMedian) const;

private:
    double _logSum = 0;
    int _heard = 0;
};

} // namespace Sprekto::Tone
