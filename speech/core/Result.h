#pragma once
// A finished utterance. `result` holds per-word details when they were asked for,
// `alternatives` the candidates, best first, when alternatives were asked for.
#include "speech/core/Alternative.h"
#include "speech/core/IResult.h"
#include "speech/core/Word.h"

#include <string>
#include <vector>

namespace Sprekto::Core {

class Result : public IResult {
public:
    std::vector<Word> result;
    std::string text;
    std::vector<Alternative> alternatives;

    // Reads libvosk's JSON by member name; raises on text that is not JSON.
    static Result FromJson(const std::string& json);
};

} // namespace Sprekto::Core
