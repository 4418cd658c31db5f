#pragma once
// One offered language and where its zipped model lies in the shipped data.
#include "speech/components/LanguageId.h"

#include <string>

namespace Sprekto::Components {

struct LanguageModelPath {
    LanguageId language = LanguageId::English;
    std::string modelPath; // relative to the read-only data, "/" separators, no trailing slash
};

} // namespace Sprekto::Components

// Scene files write { "language": "Chinese", "modelPath": "speech/models/x" }.
template <>
struct Okavel::FieldCodec<Sprekto::Components::LanguageModelPath>
    : Okavel::PlainCodec<Sprekto::Components::LanguageModelPath> {
    static void Load(const Json& j, Sprekto::Components::LanguageModelPath& v, LoadContext& c) {
        if (!j.is_object() || !j.contains("language") || !j.contains("modelPath"))
            return c.Error("a speech model needs \"language\" and \"modelPath\"");
        FieldCodec<Sprekto::Components::LanguageId>::Load(j["language"], v.language, c);
        FieldCodec<std::string>::Load(j["modelPath"], v.modelPath, c);
    }
};
