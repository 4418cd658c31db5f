#include "app/shell/keyboard.h"

#include "platform/core/Log.h"
#include "platform/services/Device.h"

OKAVEL_REGISTER(keyboard)

void keyboard::Show() {
#ifdef _WIN32
    if (!Okavel::Device::Current().StartProcess(kOnScreenKeyboard, {}))
        Okavel::Log::Warning(fmt::format("keyboard: cannot start {}", kOnScreenKeyboard));
#else
    Okavel::Log::Warning(fmt::format("keyboard: {} exists only on Windows", kOnScreenKeyboard));
#endif
}

void keyboard::ShowShow() {
#ifdef _WIN32
    if (!Okavel::Device::Current().OpenUrl(kTouchKeyboard))
        Okavel::Log::Warning(fmt::format("keyboard: cannot open {}", kTouchKeyboard));
#else
    Okavel::Log::Warning(fmt::format("keyboard: {} exists only on Windows", kTouchKeyboard));
#endif
}
