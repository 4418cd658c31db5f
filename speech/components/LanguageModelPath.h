#pragma once
// One offered language and where its zipped model lies in the shipped data.
#include "speech/components/LanguageId.h"

#include "platform/core/Record.h"

#include <string>

namespace Sprekto::Components {

struct LanguageModelPath {
    LanguageId language = LanguageId::English;
    std::string modelPath; // relative to the read-only data, "/" separators, no trailing slash

    static void Describe(Okavel::RecordBuilder<LanguageModelPath>& r) {
        r.Field("language", &LanguageModelPath::language).Field("modelPath", &LanguageModelPath::modelPath);
    }
};

} // namespace Sprekto::Components

