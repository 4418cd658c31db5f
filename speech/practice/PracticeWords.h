#pragma once
// The words of the practice mode, read from the content's word list (a JSON list
// of {"characters", "pinyin", "picture"}), in the order of the lesson.
#include "speech/tone/PracticeWord.h"

#include <filesystem>
#include <vector>

namespace Sprekto::Practice {

class PracticeWords {
public:
    // Entries that cannot be read are left out with a log line; a missing or
    // unreadable file gives no words (and a log line).
    static std::vector<Tone::PracticeWord> Load(const std::filesystem::path& file);
};

} // namespace Sprekto::Practice
