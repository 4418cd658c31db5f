#pragma once
// A word to practise: its characters, its tone-numbered pinyin (one syllable a
// space, as espeak-ng's cmn-latn-pinyin voice and the word model's vocabulary
// write it), the pinyin shown with tone marks, and the tone each syllable is
// said with in the word (a third tone before another third is said rising).
#include "speech/tone/Tone.h"

#include <string>
#include <vector>

namespace Sprekto::Tone {

struct PracticeWord {
    std::string characters;
    std::string pinyin;                 // "ping2 guo3"
    std::string picture;                // the drawing's name
    std::vector<std::string> syllables; // "ping", "guo"
    std::vector<Tone> tones;            // as written: 2, 3
    std::vector<Tone> spokenTones;      // as said in the word

    // False when the pinyin is not one or more syllables each ending in a tone digit.
    static bool Parse(const std::string& characters, const std::string& pinyin, const std::string& picture,
                      PracticeWord& word);
    // "píng guǒ": the tone marks on the vowel that carries them.
    std::string MarkedPinyin() const;
    // Whether a syllable heard with `heard` may pass for syllable `index`.
    bool Accepts(std::size_t index, Tone heard) const;
};

} // namespace Sprekto::Tone
