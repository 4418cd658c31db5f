#pragma once
// Opens and closes the Windows touch keyboard. Failures, including running on
// another system, go to the developer log only; the learner sees nothing.
#include "platform/core/Reflection.h"

#include <string>

class showkeyboard : public Okavel::Component {
    OKAVEL_COMPONENT(showkeyboard, Okavel::Component)
public:
    static constexpr const char* kTouchKeyboard =
        "C:\\Program Files\\Common Files\\Microsoft Shared\\ink\\tabtip.exe";
    static constexpr const char* kTouchKeyboardWindowClass = "IPTip_Main_Window";
    static constexpr unsigned kSystemCommand = 274; // WM_SYSCOMMAND
    static constexpr unsigned kClose = 61536;       // SC_CLOSE

    void ShowTouchKeyboard();
    void HideTouchKeyboard();
    // Starts the program with the argument text split at spaces. The platform
    // always starts it directly, never through a shell, whatever hideWindow says;
    // throws InvalidOperationException when it could not be started.
    static void ExternalCall(const std::string& filename, const std::string& arguments, bool hideWindow);

    static void Describe(Okavel::TypeBuilder<showkeyboard>& t) {
        t.Operation("ShowTouchKeyboard", &showkeyboard::ShowTouchKeyboard);
        t.Operation("HideTouchKeyboard", &showkeyboard::HideTouchKeyboard);
    }
};
