#pragma once
// Which words make the next set: a Leitner order. Words sit in boxes (a word
// moves up a box on three stars and back to the first on a poor try); lower
// boxes come first, and within a box the word practised longest ago.
#include "speech/practice/WordProgress.h"
#include "speech/tone/PracticeWord.h"

#include <vector>

namespace Sprekto::Practice {

class LeitnerOrder {
public:
    static constexpr int SetSize = 5;
    // Indices into `words`; `progress` is parallel to it.
    static std::vector<std::size_t> NextSet(const std::vector<WordProgress>& progress, int setSize = SetSize);
};

} // namespace Sprekto::Practice
