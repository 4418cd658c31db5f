#pragma once
// The phrases a recognizer may hear; empty for free speech.
#include "platform/core/Reflection.h"

#include <string>
#include <vector>

namespace Sprekto::Components {

struct Vocabulary {
    std::vector<std::string> wordList;
};

} // namespace Sprekto::Components

template <>
struct Okavel::FieldCodec<Sprekto::Components::Vocabulary>
    : Okavel::PlainCodec<Sprekto::Components::Vocabulary> {
    static void Load(const Json& j, Sprekto::Components::Vocabulary& v, LoadContext& c) {
        if (!j.is_object()) return c.Error("expected a vocabulary");
        if (j.contains("wordList")) FieldCodec<std::vector<std::string>>::Load(j["wordList"], v.wordList, c);
    }
};
