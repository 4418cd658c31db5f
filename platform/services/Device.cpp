#include "platform/services/Device.h"
#include "platform/core/ProcessState.h"

#include "platform/core/Errors.h"

#include <mutex>

namespace Okavel {

namespace {
std::mutex currentMutex;
std::unique_ptr<Device> current;
} // namespace

Device& Device::Current() {
    std::lock_guard lock(currentMutex);
    if (!current)
        throw InvalidOperationException("No device has been set up; call Device::SetCurrent at start-up");
    return *current;
}

void Device::SetCurrent(std::unique_ptr<Device> device) {
    std::lock_guard lock(currentMutex);
    current = std::move(device);
}

bool Device::HasCurrent() {
    std::lock_guard lock(currentMutex);
    return current != nullptr;
}

namespace {
[[maybe_unused]] const bool deviceReset =
    ProcessState::AddReset(ProcessState::Stage::Services, "device", [] { Device::SetCurrent(nullptr); });
} // namespace

} // namespace Okavel
