#pragma once
// The languages a model can be tagged with. The numbers are what model tags store
// and never change; the names are what the screen shows and the log writes.
#include "platform/core/Reflection.h"
#include "platform/services/SystemLanguage.h"

#include <string>

namespace Sprekto::Components {

enum class LanguageId {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown
};

std::string LanguageName(LanguageId language);
// The device's language, which shares the numbering.
LanguageId FromSystemLanguage(Okavel::SystemLanguage language);

} // namespace Sprekto::Components

#define SPREKTO_LANGUAGE(N)                                                                                  \
    { #N, Sprekto::Components::LanguageId::N }
OKAVEL_ENUM_NAMES(Sprekto::Components::LanguageId, SPREKTO_LANGUAGE(Afrikaans), SPREKTO_LANGUAGE(Arabic),
                  SPREKTO_LANGUAGE(Basque), SPREKTO_LANGUAGE(Belarusian), SPREKTO_LANGUAGE(Bulgarian),
                  SPREKTO_LANGUAGE(Catalan), SPREKTO_LANGUAGE(Chinese), SPREKTO_LANGUAGE(Czech),
                  SPREKTO_LANGUAGE(Danish), SPREKTO_LANGUAGE(Dutch), SPREKTO_LANGUAGE(English),
                  SPREKTO_LANGUAGE(Estonian), SPREKTO_LANGUAGE(Faroese), SPREKTO_LANGUAGE(Finnish),
                  SPREKTO_LANGUAGE(French), SPREKTO_LANGUAGE(German), SPREKTO_LANGUAGE(Greek),
                  SPREKTO_LANGUAGE(Hebrew), SPREKTO_LANGUAGE(Hungarian), SPREKTO_LANGUAGE(Icelandic),
                  SPREKTO_LANGUAGE(Indonesian), SPREKTO_LANGUAGE(Italian), SPREKTO_LANGUAGE(Japanese),
                  SPREKTO_LANGUAGE(Korean), SPREKTO_LANGUAGE(Latvian), SPREKTO_LANGUAGE(Lithuanian),
                  SPREKTO_LANGUAGE(Norwegian), SPREKTO_LANGUAGE(Polish), SPREKTO_LANGUAGE(Portuguese),
                  SPREKTO_LANGUAGE(Romanian), SPREKTO_LANGUAGE(Russian), SPREKTO_LANGUAGE(SerboCroatian),
                  SPREKTO_LANGUAGE(Slovak), SPREKTO_LANGUAGE(Slovenian), SPREKTO_LANGUAGE(Spanish),
                  SPREKTO_LANGUAGE(Swedish), SPREKTO_LANGUAGE(Thai), SPREKTO_LANGUAGE(Turkish),
                  SPREKTO_LANGUAGE(Ukrainian), SPREKTO_LANGUAGE(Vietnamese),
                  SPREKTO_LANGUAGE(ChineseSimplified), SPREKTO_LANGUAGE(ChineseTraditional),
                  SPREKTO_LANGUAGE(Unknown))
#undef SPREKTO_LANGUAGE
