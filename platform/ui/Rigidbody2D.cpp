#include "platform/ui/Rigidbody2D.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Physics2D.h"

#include <algorithm>

namespace Okavel {

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse)
        velocity = velocity + force / std::max(mass, 1e-6f);
    else
        _force = _force + force;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse)
        angularVelocity += torque / std::max(inertia, 1e-6f);
    else
        _torque += torque;
}

void Rigidbody2D::Step(float dt) {
    if (bodyType == RigidbodyType2D::Dynamic) {
        float m = std::max(mass, 1e-6f);
        velocity = velocity + (Physics2D::gravity * gravityScale + _force / m) * dt;
        angularVelocity += _torque / std::max(inertia, 1e-6f) * dt;
        velocity = velocity * (1 / (1 + drag * dt));
        angularVelocity *= 1 / (1 + angularDrag * dt);
    }
    _force = {};
    _torque = 0;
    if (bodyType == RigidbodyType2D::Static) return;
    Transform* t = transform();
    t->SetPosition(t->position() + Vector3(velocity * dt));
    t->localEulerAngles.z += angularVelocity * dt;
}

void Rigidbody2D::Update() {
    if (!simulated) return;
    float step = Physics2D::fixedDeltaTime > 0 ? Physics2D::fixedDeltaTime : 0.02f;
    _pending += Engine::Current().deltaTime();
    // A long frame is caught up with, but never by more than a second of steps.
    _pending = std::min(_pending, 1.0);
    while (_pending >= step - 1e-9) {
        _pending -= step;
        Step(step);
    }
}

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType);
    t.Field("mass", &Rigidbody2D::mass);
    t.Field("gravityScale", &Rigidbody2D::gravityScale);
    t.Field("drag", &Rigidbody2D::drag);
    t.Field("angularDrag", &Rigidbody2D::angularDrag);
    t.Field("inertia", &Rigidbody2D::inertia);
    t.Field("velocity", &Rigidbody2D::velocity);
    t.Field("angularVelocity", &Rigidbody2D::angularVelocity);
    t.Field("simulated", &Rigidbody2D::simulated);
}

OKAVEL_REGISTER(Rigidbody2D)

} // namespace Okavel
