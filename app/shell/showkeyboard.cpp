#include "app/shell/showkeyboard.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/services/Device.h"

#include <sstream>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

OKAVEL_REGISTER(showkeyboard)

void showkeyboard::ExternalCall(const std::string& filename, const std::string& arguments, bool) {
    std::vector<std::string> parts;
    std::istringstream words(arguments);
    for (std::string word; words >> word;)
        parts.push_back(word);
    if (!Okavel::Device::Current().StartProcess(filename, parts))
        throw Okavel::InvalidOperationException("cannot start " + filename);
}

void showkeyboard::ShowTouchKeyboard() {
    try {
#ifndef _WIN32
        throw Okavel::NotSupportedException(std::string("the touch keyboard exists only on Windows: ") +
                                            kTouchKeyboard);
#endif
        ExternalCall(kTouchKeyboard, "", false);
    } catch (const std::exception& e) {
        Okavel::Log::Warning(fmt::format("showkeyboard: {}", e.what()));
    }
}

void showkeyboard::HideTouchKeyboard() {
    try {
#ifdef _WIN32
        HWND window = FindWindowA(kTouchKeyboardWindowClass, nullptr);
        if (window) PostMessageA(window, kSystemCommand, kClose, 0);
#else
        throw Okavel::NotSupportedException("the touch keyboard exists only on Windows");
#endif
    } catch (const std::exception& e) {
        Okavel::Log::Warning(fmt::format("showkeyboard: {}", e.what()));
    }
}
