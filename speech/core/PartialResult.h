#pragma once
// The utterance so far; `partial` is empty during silence.
#include "speech/core/IResult.h"

#include <string>

namespace Sprekto::Core {

class PartialResult : public IResult {
public:
    std::string partial;

    // Reads libvosk's JSON by member name; raises on text that is not JSON.
    static PartialResult FromJson(const std::string& json);
};

} // namespace Sprekto::Core
