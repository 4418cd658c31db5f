#pragma once
// A box of the given size, centred on the offset in the object's own space, so
// it turns and scales with the object.
#include "platform/ui/Collider2D.h"

namespace Okavel {

class BoxCollider2D : public Collider2D {
    OKAVEL_COMPONENT(BoxCollider2D, Collider2D)
public:
    Vector2 size{1, 1};

    bool OverlapPoint(Vector2 world) const override;
    float IntersectRay(Vector2 origin, Vector2 direction, float maxDistance) const override;

    static void Describe(TypeBuilder<BoxCollider2D>& t);
};

} // namespace Okavel
