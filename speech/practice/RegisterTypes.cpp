#include "speech/practice/RegisterTypes.h"

#include "speech/examples/RegisterTypes.h"

#include "speech/practice/PracticeLogPage.h"
#include "speech/practice/SpokenWordSource.h"
#include "speech/practice/TonePractice.h"

namespace Sprekto::Practice {

void RegisterTypes() {
    Sprekto::Components::Examples::RegisterTypes();
    ::Okavel::TypeRegistry::AddAll<PracticeLogPage, SpokenWordSource, TonePractice>();
}

} // namespace Sprekto::Practice
