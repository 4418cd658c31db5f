#pragma once
// What an installed model is for: a language and the time of the shipped data it
// came from. Stored as the entry's tag text, compact JSON in member order.
#include "speech/components/LanguageId.h"

#include <cstdint>
#include <string>

namespace Sprekto::Components {

struct ModelTag {
    LanguageId language = LanguageId::Unknown;
    std::int64_t lastWriteTime = 0; // milliseconds since 1970-01-01 UTC

    std::string ToJson() const;
    // False for text that is not a tag, so any foreign tag simply does not match.
    bool Equals(const std::string& json) const;
};

} // namespace Sprekto::Components
