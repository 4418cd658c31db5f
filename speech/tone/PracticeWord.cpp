/*
 * Turns tone-numbered pinyin into syllables and tones, writes it back with tone marks, and judges
 * whether a heard tone may stand for a syllable. Parse fills the parallel lists that the other two
 * methods index together, so it has to succeed first. Display uses the written tones, while
 * acceptance also looks at the spoken ones.
 */
#include "speech/tone/PracticeWord.h"

#include <sstream>

namespace Sprekto::Tone {

bool PracticeWord::Parse(const std::string& characters, const std::string& pinyin, const std::string& picture,
                         PracticeWord& word) {
    // Filled as parsing goes: after a false return the word still holds the three strings and any
    // syllables read before the bad one.
    word = {};
    word.characters = characters;
    word.pinyin = pinyin;
    word.picture = picture;
    std::istringstream in(pinyin);
    std::string part;
    while (in >> part) {
        if (part.size() < 2 || part.back() < '1' || part.back() > '5') return false;
        for (std::size_t i = 0; i + 1 < part.size(); ++i)
            if (part[i] < 'a' || part[i] > 'z') return false;
        word.syllables.push_back(part.substr(0, part.size() - 1));
        word.tones.push_back(FromNumber(part.back() - '0'));
    }
    if (word.syllables.empty() || characters.empty()) return false;
    word.spokenTones = word.tones;
    // Pairs are looked up in the written tones, so changing one syllable never hides the next
    // pair: 3 3 3 is spoken 2 2 3.
    for (std::size_t i = 0; i + 1 < word.tones.size(); ++i)
        if (word.tones[i] == Tone::Dipping && word.tones[i + 1] == Tone::Dipping)
            word.spokenTones[i] = Tone::Rising;
    return true;
}

namespace {

// The vowel that takes the mark: a or e when there is one, o in "ou", else the last vowel.
std::size_t MarkedVowel(const std::string& s) {
    const auto a = s.find('a');
    if (a != std::string::npos) return a;
    const auto e = s.find('e');
    if (e != std::string::npos) return e;
    const auto ou = s.find("ou");
    if (ou != std::string::npos) return ou;
    // Searching from the end puts the mark on i in "gui" and on u in "liu".
    for (std::size_t i = s.size(); i-- > 0;)
        if (std::string("iouv").find(s[i]) != std::string::npos) return i;
    return std::string::npos;
}

const char* Marked(char vowel, Tone tone) {
    static const char* const table[6][4] = {{"ā", "á", "ǎ", "à"}, {"ē", "é", "ě", "è"}, {"ī", "í", "ǐ", "ì"},
                                            {"ō", "ó", "ǒ", "ò"}, {"ū", "ú", "ǔ", "ù"}, {"ǖ", "ǘ", "ǚ", "ǜ"}};
    const std::string vowels = "aeiouv"; // v: ü, as tone-numbered pinyin types it
    const auto row = vowels.find(vowel);
    // Neutral must leave here: its number, 5, would index past the row's four marks. On null the
    // caller writes the plain letter.
    if (row == std::string::npos || tone == Tone::Neutral) return nullptr;
    return table[row][Number(tone) - 1];
}

} // namespace

std::string PracticeWord::MarkedPinyin() const {
    std::string out;
    for (std::size_t i = 0; i < syllables.size(); ++i) {
        if (i) out += ' ';
        const auto& s = syllables[i];
        const auto at = MarkedVowel(s);
        for (std::size_t k = 0; k < s.size(); ++k) {
            // With no vowel found, `at` is npos and matches no k, so the syllable stays unmarked.
            const char* mark = k == at ? Marked(s[k], tones[i]) : nullptr;
            if (mark)
                out += mark;
            else if (s[k] == 'v')
                out += "ü";
            else
                out += s[k];
        }
    }
    return out;
}

bool PracticeWord::Accepts(std::size_t index, Tone heard) const {
    if (index >= tones.size()) return false;
    // For written 3 3, the first syllable passes as rising or as dipping.
    if (heard == spokenTones[index] || heard == tones[index]) return true;
    // An unstressed syllable is light whatever its tone; a light one said with a
    // low or level pitch is still light.
    if (tones[index] == Tone::Neutral) return heard == Tone::Dipping || heard == Tone::Level;
    return false;
}

} // namespace Sprekto::Tone
