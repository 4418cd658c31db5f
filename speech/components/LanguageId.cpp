/*
 * Names a language and passes the platform's value through, LanguageId being the same type.
 */
#include "speech/components/LanguageId.h"

namespace Sprekto::Components {

std::string LanguageName(LanguageId language) {
    return std::string(Okavel::ToString(language));
}

LanguageId FromSystemLanguage(Okavel::SystemLanguage language) {
    return language;
}

} // namespace Sprekto::Components
