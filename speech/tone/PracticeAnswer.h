#pragma once
// What the practice screen shows after a try: the stars, whether the word was
// the word, and for each syllable the tone asked for, the tone heard, and the
// child's pitch curve with where it follows the target shape.
#include "speech/tone/Tone.h"

#include <string>
#include <vector>

namespace Sprekto::Tone {

struct SyllableAnswer {
    Tone target = Tone::Level; // as said in the word
    Tone heard = Tone::Level;
    bool right = false;
    std::vector<float> curve;  // semitones from the speaker's middle, one a frame
    std::vector<bool> follows; // per point of `curve`: true where it keeps to the shape
};

struct PracticeAnswer {
    bool heardSpeech = false; // false: silence, nothing to score
    bool rightWord = false;
    float confidence = 0; // the recognizer's for the word
    std::string heardText;
    std::vector<SyllableAnswer> syllables;
    int stars = 0;

    int TonesOff() const {
        int off = 0;
        for (const auto& s : syllables)
            off += s.right ? 0 : 1;
        return off;
    }
};

} // namespace Sprekto::Tone
