#include "platform/media/RegisterTypes.h"

#include "platform/ui/RegisterTypes.h"
#include "platform/audio/RegisterTypes.h"

#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoTexture.h"

namespace Okavel::Media {

// Videos (MediaLoaders.cpp).
void RegisterLoaders();

void RegisterTypes() {
    RegisterLoaders();
    Okavel::Ui::RegisterTypes();
    Okavel::Audio::RegisterTypes();
    ::Okavel::TypeRegistry::AddAll<
        Okavel::VideoPlayer,
        Okavel::VideoTexture>();
}

} // namespace Okavel::Media
