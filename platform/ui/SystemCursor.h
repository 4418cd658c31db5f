#pragma once
// Whether the system's own mouse pointer shows over the window; scenes that
// draw their own pointer hide it. The desktop backend applies it every frame.
namespace Okavel {

class SystemCursor {
public:
    static bool visible();
    static void SetVisible(bool value);
};

} // namespace Okavel
