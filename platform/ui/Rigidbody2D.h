#pragma once
// A body moved by 2D physics: gravity (scaled per body), linear and angular
// velocity (degrees per second), forces and torques. Bodies advance in fixed
// steps of Physics2D::fixedDeltaTime taken from the frame clock, so a run on
// the virtual clock moves them exactly as a real-time run would.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace Okavel {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
    OKAVEL_COMPONENT(Rigidbody2D, Component)
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    float inertia = 1;
    Vector2 velocity;
    float angularVelocity = 0;
    bool simulated = true;

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    static void Describe(TypeBuilder<Rigidbody2D>& t);

protected:
    void Update() override;

private:
    void Step(float dt);
    Vector2 _force;
    float _torque = 0;
    double _pending = 0;
};

} // namespace Okavel

OKAVEL_ENUM_NAMES(Okavel::RigidbodyType2D, {"Dynamic", Okavel::RigidbodyType2D::Dynamic},
                  {"Kinematic", Okavel::RigidbodyType2D::Kinematic},
                  {"Static", Okavel::RigidbodyType2D::Static})
OKAVEL_ENUM_NAMES(Okavel::ForceMode2D, {"Force", Okavel::ForceMode2D::Force},
                  {"Impulse", Okavel::ForceMode2D::Impulse})
