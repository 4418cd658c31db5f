#include "platform/ui/BoxCollider2D.h"

#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Okavel {

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    // Scaled to nothing, the box covers no point (see RectTransform).
    Vector3 s = transform()->lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    Vector2 local = transform()->InverseTransformPoint(world) - offset;
    return std::abs(local.x) <= std::abs(size.x) * 0.5f && std::abs(local.y) <= std::abs(size.y) * 0.5f;
}

float BoxCollider2D::IntersectRay(Vector2 origin, Vector2 direction, float maxDistance) const {
    // Slab test in the box's own space; the distance parameter carries over
    // because the mapping is affine.
    Vector3 s = transform()->lossyScale();
    if (s.x == 0 || s.y == 0) return -1;
    Vector2 o = transform()->InverseTransformPoint(origin) - offset;
    Vector2 far = transform()->InverseTransformPoint(origin + direction) - offset;
    Vector2 d = far - o;
    float half[2] = {std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
    float from[2] = {o.x, o.y}, dir[2] = {d.x, d.y};
    float tMin = 0, tMax = maxDistance;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(dir[axis]) < 1e-12f) {
            if (std::abs(from[axis]) > half[axis]) return -1;
            continue;
        }
        float t1 = (-half[axis] - from[axis]) / dir[axis], t2 = (half[axis] - from[axis]) / dir[axis];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return -1;
    }
    return tMin;
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    t.Field("size", &BoxCollider2D::size);
}

OKAVEL_REGISTER(BoxCollider2D)

} // namespace Okavel
