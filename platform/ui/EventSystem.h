#pragma once
// Routes the primary pointer to the UI once per frame (the canvases call it
// from their Update): the press goes to the topmost graphic under the pointer
// that takes hits and is not shut off by a canvas group, open drop-down lists
// first; moves while pressed are drags; the release ends the press and, on the
// same object, clicks it.
#include "platform/core/Math.h"

namespace Okavel {

class Canvas;
class GameObject;
class Graphic;

struct UiRaycastResult {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vector2 worldPosition;
    explicit operator bool() const { return graphic != nullptr; }
};

class EventSystem {
public:
    static void ProcessFrame();
    // The topmost graphic under a screen point.
    static UiRaycastResult Raycast(Vector2 screen);
    static bool IsPointerOverGameObject();
    // Forgets a press in progress (tests, scene changes).
    static void Reset();
};

} // namespace Okavel
