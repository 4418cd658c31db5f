#pragma once
// The phrases a recognizer may hear; empty for free speech.
#include "platform/core/Record.h"

#include <string>
#include <vector>

namespace Sprekto::Components {

struct Vocabulary {
    std::vector<std::string> wordList;

    static void Describe(Okavel::RecordBuilder<Vocabulary>& r) { r.Field("wordList", &Vocabulary::wordList); }
};

} // namespace Sprekto::Components
