#pragma once
// Turns the window's pending SDL events into the input layer's pointer and key
// events. Window coordinates (from the top, in window points) become screen
// pixels from the bottom of the drawing surface, whose size may differ on
// high-density displays.
namespace Okavel {

class WindowInput {
public:
    // Drains the event queue; false once the window was asked to close.
    // pictureLost, when given, is set when the window's picture must be drawn
    // again whole (uncovered, resized, restored).
    static bool Pump(int windowWidth, int windowHeight, int outputWidth, int outputHeight,
                     bool* pictureLost = nullptr);
};

} // namespace Okavel
