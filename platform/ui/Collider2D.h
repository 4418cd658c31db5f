#pragma once
// A 2D collision shape. Only enabled colliders on active objects are found by
// the point and ray queries of Physics2D.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace Okavel {

class Collider2D : public Component {
    OKAVEL_COMPONENT(Collider2D, Component)
public:
    Vector2 offset;
    bool isTrigger = false;

    // Whether a world point lies inside the shape.
    virtual bool OverlapPoint(Vector2 world) const = 0;
    // Distance along a ray (direction of length 1) to the shape; negative when missed.
    virtual float IntersectRay(Vector2 origin, Vector2 direction, float maxDistance) const = 0;

    static void Describe(TypeBuilder<Collider2D>& t);
};

} // namespace Okavel
