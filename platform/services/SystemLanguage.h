#pragma once
// The device's language as the engine reports it; the numbers are the ones the
// speech package's language tags store, so they never change.
#include <string_view>

namespace Okavel {

enum class SystemLanguage {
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

std::string_view ToString(SystemLanguage language);

// Reads a POSIX or BCP 47 locale name ("zh_TW.UTF-8", "zh-Hant", "en_US", "C").
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

} // namespace Okavel
