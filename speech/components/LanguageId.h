#pragma once
// The languages a model can be tagged with. They are the device's languages as the
// platform reports them: the numbers are what model tags store and never change,
// and the names are what the screen shows, the log writes and scene files use.
#include "platform/core/Reflection.h"
#include "platform/services/SystemLanguage.h"

#include <string>
#include <utility>
#include <vector>

namespace Sprekto::Components {

using LanguageId = Okavel::SystemLanguage;

std::string LanguageName(LanguageId language);
LanguageId FromSystemLanguage(Okavel::SystemLanguage language);

} // namespace Sprekto::Components

// Scene files name languages ("ChineseTraditional") by the platform's names.
template <> struct Okavel::EnumNames<Okavel::SystemLanguage> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<std::string, Okavel::SystemLanguage>>& values() {
        static const auto names = [] {
            std::vector<std::pair<std::string, Okavel::SystemLanguage>> v;
            for (int i = 0; i <= static_cast<int>(Okavel::SystemLanguage::Unknown); ++i) {
                const auto language = static_cast<Okavel::SystemLanguage>(i);
                v.emplace_back(std::string(Okavel::ToString(language)), language);
            }
            return v;
        }();
        return names;
    }
};
