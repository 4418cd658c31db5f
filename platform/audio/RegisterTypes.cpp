#include "platform/audio/RegisterTypes.h"

#include "platform/core/RegisterTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace Okavel::Audio {

// Sounds and mixers (AudioLoaders.cpp).
void RegisterLoaders();

void RegisterTypes() {
    RegisterLoaders();
    Okavel::Core::RegisterTypes();
    ::Okavel::TypeRegistry::AddAll<
        Okavel::AudioListener,
        Okavel::AudioSource>();
}

} // namespace Okavel::Audio
