#include "app/shell/SleepNever.h"

#include "platform/services/Device.h"

OKAVEL_REGISTER(SleepNever)

void SleepNever::Awake() {
    Okavel::Device::Current().SetSleepTimeout(Okavel::SleepTimeout::NeverSleep);
}
