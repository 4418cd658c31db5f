#pragma once
// The Windows touch-screen build's on-screen keyboards. Elsewhere there is no
// such program: the operations log that and change nothing.
#include "platform/core/Reflection.h"

class keyboard : public Okavel::Component {
    OKAVEL_COMPONENT(keyboard, Okavel::Component)
public:
    static constexpr const char* kOnScreenKeyboard = "C:\\Windows\\System32\\osk.exe";
    // Doubled backslashes as the Windows build has always passed them; Windows reads them as one.
    static constexpr const char* kTouchKeyboard =
        "C:\\\\Program Files\\\\Common Files\\\\Microsoft Shared\\\\ink\\\\tabtip.exe";

    void Show();
    void ShowShow();

    static void Describe(Okavel::TypeBuilder<keyboard>& t) {
        t.Operation("Show", &keyboard::Show);
        t.Operation("ShowShow", &keyboard::ShowShow);
    }
};
