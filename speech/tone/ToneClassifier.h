#pragma once
// Names the tone a syllable's contour was spoken with. The contour is read in
// semitones from the speaker's own middle (SpeakerPitch), so where it sits says
// as much as how it moves:
//   neutral  – short, low and flat, after another syllable;
//   falling  – drops a semitone and a half or more from its highest point to its end;
//   level    – starts and stays above the middle;
//   dipping  – goes down first and comes up again, or sits low;
//   rising   – climbs three quarters of a semitone or more without dipping first,
//              or from well below the middle to well above it;
//   level    – anything flatter.
// The thresholds are small because recorded voices (and the synthesized model
// voice) keep tones narrower than textbook drawings; a wider tone still passes.
// Before the speaker's middle is known (their first word) it is the word's own,
// and the shape alone decides.
#include "speech/tone/Tone.h"
#include "speech/tone/ToneContour.h"

namespace Sprekto::Tone {

class ToneClassifier {
public:
    // `afterSyllable`: a neutral tone only ever follows another syllable.
    static Tone Classify(const ToneContour& contour, bool afterSyllable);
};

} // namespace Sprekto::Tone
