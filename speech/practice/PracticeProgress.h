#pragma once
// The practice records of every word, one key-value entry a word ("TonePractice/"
// and the characters), each saved in one transaction as soon as a try is scored.
// A damaged entry starts its word again (with a log line) and leaves the others.
#include "speech/practice/WordProgress.h"

#include "platform/services/KeyValueStore.h"

#include <string>

namespace Sprekto::Practice {

class PracticeProgress {
public:
    static constexpr const char* KeyPrefix = "TonePractice/";

    explicit PracticeProgress(Okavel::KeyValueStore& store) : _store(store) {}

    WordProgress Get(const std::string& characters) const;
    // Records and saves at once; false (logged by the store) when the disk refused.
    bool Record(const std::string& characters, int day, int stars, const std::array<int, 5>& missed);

private:
    Okavel::KeyValueStore& _store;
};

} // namespace Sprekto::Practice
