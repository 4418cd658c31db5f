#pragma once
// What the app keeps of one word's practice: the best stars, how often it was
// tried, the day it was last practised, its spaced-repetition box, the tries of
// each of the last days, and which tones were missed in it.
#include <array>
#include <map>
#include <optional>
#include <string>

namespace Sprekto::Practice {

struct WordProgress {
    static constexpr int Boxes = 5;
    static constexpr int KeptDays = 14;

    int bestStars = 0;
    int tries = 0;
    int lastPractised = -1;           // day number; -1: never
    int box = 1;                      // 1 (every set) … Boxes (now and then)
    std::map<int, int> triesByDay;    // the last KeptDays days only
    std::array<int, 5> missedTones{}; // by tone number - 1 (5 = neutral)

    // One more try on `day` with this many stars; the box moves up on three stars,
    // back to the first on fewer than two.
    void Record(int day, int stars, const std::array<int, 5>& missed);

    std::string ToJson() const;
    // Nothing when the text is not a saved entry.
    static std::optional<WordProgress> FromJson(const std::string& text);
};

} // namespace Sprekto::Practice
