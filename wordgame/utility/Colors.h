#pragma once
// The game's named colours, components 0 to 1.
#include "platform/core/Math.h"

namespace Brightwell::Quorrel::Utility {

struct Colors {
    static constexpr Okavel::Color paleGreen{181 / 255.0f, 250 / 255.0f, 152 / 255.0f, 1};
    static constexpr Okavel::Color greenColor{0, 1, 0, 1};
    static constexpr Okavel::Color whiteColor{1, 1, 1, 1};
    // The engine's yellow is not pure: (1, 0.92, 0.016).
    static constexpr Okavel::Color yellowColor{1, 235 / 255.0f, 4 / 255.0f, 1};
    static constexpr Okavel::Color redColor{1, 0, 0, 1};
    static constexpr Okavel::Color cyanColor{0, 1, 1, 1};
    static constexpr Okavel::Color blueColor{0, 80 / 255.0f, 1, 1};
    static constexpr Okavel::Color orangleColor{1, 165 / 255.0f, 0, 1};
    static constexpr Okavel::Color transparent{0, 0, 0, 0};
    static constexpr Okavel::Color halfTransparent{1, 1, 1, 0.5f};
};

} // namespace Brightwell::Quorrel::Utility
