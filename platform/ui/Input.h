#pragma once
// The primary pointer (mouse button 0 or the first touch) and the keys the app
// reads. Positions are screen pixels from the lower-left corner. "Down this
// frame" and "up this frame" hold for exactly the frame that follows the event:
// the desktop backend feeds window events between frames, and headless tests
// inject them the same way before stepping the engine.
#include "platform/core/Math.h"

#include <string>

namespace Okavel {

enum class KeyCode { None, Escape, Return, Space, Backspace, LeftArrow, RightArrow, UpArrow, DownArrow };

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector3 mousePosition();
    static int touchCount();

    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(KeyCode key);
    // Text typed since the last frame (UTF-8), for text fields.
    static std::string inputString();

    // Event injection (window backend and tests).
    static void MovePointer(Vector2 screen);
    static void PressPointer(Vector2 screen);
    static void ReleasePointer(Vector2 screen);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void TypeText(const std::string& utf8);
    // Forgets every pressed button and key, e.g. between tests.
    static void Reset();
};

} // namespace Okavel
