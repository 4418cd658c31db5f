#include "speech/components/LanguageId.h"

namespace Sprekto::Components {

std::string LanguageName(LanguageId language) {
    return Okavel::EnumToString(language);
}

LanguageId FromSystemLanguage(Okavel::SystemLanguage language) {
    const int number = static_cast<int>(language);
    if (number < 0 || number > static_cast<int>(LanguageId::Unknown)) return LanguageId::Unknown;
    return static_cast<LanguageId>(number);
}

} // namespace Sprekto::Components
