#include "wordgame/utility/Rotate.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <cmath>

namespace Brightwell::Quorrel::Utility {

OKAVEL_REGISTER(Rotate)

void Rotate::Describe(Okavel::TypeBuilder<Rotate>& t) {
    t.Field("Enabled", &Rotate::Enabled);
    t.Field("speed", &Rotate::speed);
    t.Field("direction", &Rotate::direction);
}

void Rotate::Update() {
    if (!Enabled) return;
    Okavel::Vector3& angles = transform()->localEulerAngles;
    angles = angles + direction * (speed * Okavel::Time::smoothDeltaTime());
    // Kept small so that a long run does not lose float precision.
    angles.z = std::fmod(angles.z, 360.0f);
}

} // namespace Brightwell::Quorrel::Utility
