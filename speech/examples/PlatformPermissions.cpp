#include "speech/examples/PlatformPermissions.h"

#include "platform/core/Errors.h"
#include "platform/services/Device.h"

namespace Sprekto::Components::Examples {

void PlatformPermissions::RequestAndroidPermissions() {
    auto& device = Okavel::Device::Current();
    const std::vector<std::string> permissions{RecordAudio};
    for (const auto& permission : permissions)
        if (!device.HasPermission(permission)) device.RequestPermission(permission);
    for (const auto& permission : permissions)
        if (!device.HasPermission(permission)) throw Okavel::InvalidOperationException(RefusedMessage);
}

bool PlatformPermissions::RequestIOSPermissions() {
    auto& device = Okavel::Device::Current();
    if (!device.HasPermission(RecordAudio)) device.RequestPermission(RecordAudio);
    if (!device.HasPermission(RecordAudio)) throw Okavel::InvalidOperationException(DeniedMessage);
    return true;
}

} // namespace Sprekto::Components::Examples
