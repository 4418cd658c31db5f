#pragma once
// Routes the primary pointer to the UI once per frame (the canvases call it
// from their Update): the press goes to the topmost graphic under the pointer
// that takes hits and is not shut off by a canvas group, open drop-down lists
// first; moves while pressed are drags; the release ends the press and, on the
// same object, clicks it. The object under the pointer is hovered (entered,
// then exited when the pointer leaves it); a press selects the object it
// lands on (and deselects the one before; a press on nothing deselects).
#include "platform/core/Math.h"

namespace Okavel {

class Canvas;
class GameObject;
class Graphic;

struct UiRaycastResult {
    // The graphic hit, or null for a world sprite that listens to the pointer.
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;
    Vector2 worldPosition;
    explicit operator bool() const { return gameObject != nullptr; }
};

class EventSystem {
public:
    static void ProcessFrame();
    // The topmost thing under a screen point, in the draw order (DrawOrder.h):
    // a graphic that takes hits, or a world sprite whose object (or a parent)
    // listens to the pointer.
    static UiRaycastResult Raycast(Vector2 screen);
    static bool IsPointerOverGameObject();
    static GameObject* currentSelectedGameObject();
    // Deselects the previous object and selects this one (null: none).
    static void SetSelectedGameObject(GameObject* object);
    // Forgets a press in progress (tests, scene changes).
    static void Reset();
};

} // namespace Okavel
