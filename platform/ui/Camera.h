#pragma once
// An orthographic camera looking down the z axis. Screen points are in pixels
// from the lower-left corner of the screen, as pointer positions are.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace Okavel {

class Camera : public Component {
    OKAVEL_COMPONENT(Camera, Component)
public:
    float orthographicSize = 5; // half the view's height, in world units
    // Above zero: the view is at least this wide for its height (16/9 for a
    // 1280 x 720 design), so a narrower screen sees more above and below
    // instead of losing the sides, as an Expand canvas does.
    float referenceAspect = 0;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int depth = 0;

    // The enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    float aspect() const;
    // Half the height the camera sees now: orthographicSize, widened for a narrow screen.
    float viewSize() const;
    // World units per screen pixel.
    float unitsPerPixel() const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    static void Describe(TypeBuilder<Camera>& t);
};

} // namespace Okavel
