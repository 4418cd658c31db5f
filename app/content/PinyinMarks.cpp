#include "app/content/PinyinMarks.h"

#include <array>
#include <cctype>
#include <string_view>

namespace {

// The marked forms of each vowel: first, second, third and fourth tone.
struct Vowel {
    char letter;
    std::array<const char*, 4> marked;
};
constexpr std::array<Vowel, 6> vowels{{
    {'a', {"ā", "á", "ǎ", "à"}},
    {'e', {"ē", "é", "ě", "è"}},
    {'i', {"ī", "í", "ǐ", "ì"}},
    {'o', {"ō", "ó", "ǒ", "ò"}},
    {'u', {"ū", "ú", "ǔ", "ù"}},
    {'v', {"ǖ", "ǘ", "ǚ", "ǜ"}},
}};

bool IsVowel(char c) {
    for (auto& v : vowels)
        if (v.letter == c) return true;
    return false;
}

// The rule taught in school: a or e takes the mark, else the o of "ou",
// else the last vowel ("gui" → guì, "liu" → liù).
size_t MarkedVowel(std::string_view s) {
    if (auto a = s.find('a'); a != std::string_view::npos) return a;
    if (auto e = s.find('e'); e != std::string_view::npos) return e;
    if (auto ou = s.find("ou"); ou != std::string_view::npos) return ou;
    for (size_t i = s.size(); i-- > 0;)
        if (IsVowel(s[i])) return i;
    return std::string_view::npos;
}

std::string WithUmlaut(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == 'v')
            out += "ü";
        else
            out += c;
    }
    return out;
}

} // namespace

std::string PinyinMarks::Syllable(const std::string& letters, int tone) {
    // "ü" written out comes in as its two bytes; the rules work on "v".
    std::string s;
    for (size_t i = 0; i < letters.size(); ++i) {
        if (letters.compare(i, 2, "ü") == 0) {
            s += 'v';
            ++i;
        } else {
            s += static_cast<char>(std::tolower(static_cast<unsigned char>(letters[i])));
        }
    }
    size_t at = tone >= 1 && tone <= 4 ? MarkedVowel(s) : std::string_view::npos;
    if (at == std::string_view::npos) return WithUmlaut(s);
    std::string out = WithUmlaut(std::string_view(s).substr(0, at));
    for (auto& v : vowels)
        if (v.letter == s[at]) out += v.marked[static_cast<size_t>(tone - 1)];
    return out + WithUmlaut(std::string_view(s).substr(at + 1));
}

std::string PinyinMarks::Line(const std::string& numbered) {
    std::string out, word;
    auto flush = [&](int tone) {
        if (!word.empty()) out += Syllable(word, tone);
        word.clear();
    };
    for (size_t i = 0; i < numbered.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(numbered[i]);
        if (std::isalpha(c) || (c >= 0x80 && numbered.compare(i, 2, "ü") == 0)) {
            if (c >= 0x80) {
                word += "ü";
                ++i;
            } else {
                word += static_cast<char>(c);
            }
        } else if (c >= '0' && c <= '5' && !word.empty()) {
            flush(c - '0');
        } else {
            flush(0);
            out += static_cast<char>(c);
        }
    }
    flush(0);
    return out;
}
