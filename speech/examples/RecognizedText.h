#pragma once
// What the practice screen shows: the settled sentences, then the sentence still
// being spoken in grey.
#include "speech/core/PartialResult.h"
#include "speech/core/Result.h"

#include <string>

namespace Sprekto::Components::Examples {

class RecognizedText {
public:
    std::string CurrentText() const { return _stableText + " <color=grey>" + _changingText + "</color>"; }
    void Add(const Core::Result& result) {
        _changingText.clear();
        _stableText += " " + result.text;
    }
    void Add(const Core::PartialResult& partialResult) { _changingText = partialResult.partial; }
    bool Empty() const { return _stableText.empty() && _changingText.empty(); }
    void Clear() {
        _stableText.clear();
        _changingText.clear();
    }

private:
    std::string _stableText;
    std::string _changingText;
};

} // namespace Sprekto::Components::Examples
