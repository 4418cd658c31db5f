#pragma once
// Removes its object a set time after it starts (a spent effect, a toast).
#include "platform/core/Reflection.h"

namespace Brightwell::Quorrel::Utility {

class Destroy : public Okavel::Component {
    OKAVEL_COMPONENT(Destroy, Okavel::Component)
public:
    float time = 0;

    static void Describe(Okavel::TypeBuilder<Destroy>& t);

protected:
    void Start() override;
};

} // namespace Brightwell::Quorrel::Utility
