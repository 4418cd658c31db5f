#pragma once
// Turns its object steadily (degrees a second about direction).
#include "platform/core/Reflection.h"

namespace Brightwell::Quorrel::Utility {

class Rotate : public Okavel::Component {
    OKAVEL_COMPONENT(Rotate, Okavel::Component)
public:
    bool Enabled = true;
    float speed = 10;
    Okavel::Vector3 direction{0, 0, 1};

    static void Describe(Okavel::TypeBuilder<Rotate>& t);

protected:
    void Update() override;
};

} // namespace Brightwell::Quorrel::Utility
