#include "platform/ui/Physics2D.h"

#include "platform/core/ProcessState.h"

#include "platform/core/Engine.h"
#include "platform/ui/Collider2D.h"

namespace Okavel {

namespace {
[[maybe_unused]] const bool physicsReset = ProcessState::AddReset(ProcessState::Stage::Core, "2D physics settings", [] {
    Physics2D::gravity = Vector2{0, -9.81f};
    Physics2D::fixedDeltaTime = 0.02f;
});
std::vector<Collider2D*> LiveColliders() {
    std::vector<Collider2D*> out;
    if (!Engine::HasCurrent()) return out;
    for (auto& o : Engine::Current().objects()) {
        if (!o->activeInHierarchy() || o->IsDestroying()) continue;
        for (auto* c : o->GetComponents<Collider2D>())
            if (c->enabled()) out.push_back(c);
    }
    return out;
}

// Nearer the camera first, then later objects first.
bool Above(const Collider2D* a, const Collider2D* b) {
    return a->transform()->position().z <= b->transform()->position().z;
}
} // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<Collider2D*> out;
    for (auto* c : LiveColliders())
        if (c->OverlapPoint(point)) out.push_back(c);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    Collider2D* best = nullptr;
    for (auto* c : OverlapPointAll(point))
        if (!best || Above(c, best)) best = c;
    return best;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    float length = direction.Length();
    if (length == 0) {
        Collider2D* c = OverlapPoint(origin);
        return c ? RaycastHit2D{c, origin, 0} : RaycastHit2D{};
    }
    Vector2 dir = direction / length;
    RaycastHit2D best;
    for (auto* c : LiveColliders()) {
        float t = c->IntersectRay(origin, dir, distance);
        if (t < 0) continue;
        if (!best || t < best.distance || (t == best.distance && Above(c, best.collider)))
            best = {c, origin + dir * t, t};
    }
    return best;
}

} // namespace Okavel
