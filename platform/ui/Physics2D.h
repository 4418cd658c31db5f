#pragma once
// Queries over the 2D colliders of the running scene, and the settings shared
// by every rigid body. Disabled colliders and colliders on inactive objects are
// never found. When shapes overlap, the one nearest the camera (smallest z)
// wins, then the one created last.
#include "platform/core/Math.h"

#include <limits>
#include <vector>

namespace Okavel {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static inline Vector2 gravity{0, -9.81f};
    static inline float fixedDeltaTime = 0.02f;

    static Collider2D* OverlapPoint(Vector2 point);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    // A zero direction asks what lies at the origin (a point query).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity());
};

} // namespace Okavel
