#pragma once
// Grows or shrinks its object toward a target scale at a steady speed; looping,
// it pulses between the scale it started at and the target.
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace Brightwell::Quorrel::Utility {

class TransformScale : public Okavel::Component {
    OKAVEL_COMPONENT(TransformScale, Okavel::Component)
public:
    bool runOnStart = false;
    bool isRunning = false;
    float speed = 4;
    bool scaleX = true, scaleY = true, scaleZ = false;
    Okavel::Vector3 initialScale = Okavel::Vector3::One();
    Okavel::Vector3 targetScale = Okavel::Vector3::One();
    Okavel::Vector3 fromScale = Okavel::Vector3::One();
    Okavel::Vector3 tempScale;
    Okavel::Vector3 tepmTarget;
    bool loop = false;
    float delay = 0;

    void Run() { isRunning = true; }
    void Stop();

    static void Describe(Okavel::TypeBuilder<TransformScale>& t);

protected:
    void OnEnable() override;
    void Update() override;

private:
    Okavel::Routine Begin();
};

} // namespace Brightwell::Quorrel::Utility
