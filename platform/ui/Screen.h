#pragma once
// The size of the drawing surface in pixels. The desktop backend sets it from
// the window or the off-screen surface; headless runs keep the default.
namespace Okavel {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

} // namespace Okavel
