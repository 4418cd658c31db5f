#pragma once
// Clips everything drawn below this object to its rectangle (a scrolling
// word list, a picture revealed by a sliding window); the pointer does not
// reach the clipped parts either. Masks inside masks clip to both.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace Okavel {

class RectMask2D : public Component {
    OKAVEL_COMPONENT(RectMask2D, Component)
public:
    static void Describe(TypeBuilder<RectMask2D>&) {}
};

} // namespace Okavel
