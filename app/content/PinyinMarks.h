#pragma once
// Tone-numbered pinyin ("hao3", "lv4", "hong2 luo2 bo5") written as children
// read it, with the tone mark on its vowel ("hǎo", "lǜ", "hóng luó bo").
#include <string>

class PinyinMarks {
public:
    // One syllable without its number and a tone 0..5 (0 and 5: neutral, no mark).
    static std::string Syllable(const std::string& letters, int tone);
    // A line of numbered syllables; punctuation and spaces are kept.
    static std::string Line(const std::string& numbered);
};
