#include "speech/examples/RegisterTypes.h"

#include "speech/components/RegisterTypes.h"

#include "speech/examples/MicrophoneExample.h"

namespace Sprekto::Components::Examples {

void RegisterTypes() {
    Sprekto::Components::RegisterTypes();
    ::Okavel::TypeRegistry::AddAll<
        Sprekto::Components::Examples::MicrophoneExample>();
}

} // namespace Sprekto::Components::Examples
