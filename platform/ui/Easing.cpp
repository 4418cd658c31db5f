#include "platform/ui/Easing.h"

#include <algorithm>
#include <utility>

namespace Okavel {

namespace {
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

float Easing::Apply(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::Constant:
        return t >= 1 ? 1.0f : 0.0f;
    case Ease::EaseIn:
        return t * t;
    case Ease::EaseOut:
        return 1 - (1 - t) * (1 - t);
    case Ease::EaseInOut:
        return t * t * (3 - 2 * t);
    case Ease::BackOut: {
        constexpr float s = 1.70158f;
        float u = t - 1;
        return 1 + u * u * ((s + 1) * u + s);
    }
    case Ease::Bounce:
        return BounceOut(t);
    }
    return t;
}

bool Easing::FromName(const std::string& name, Ease& out) {
    static const std::pair<const char*, Ease> names[] = {
        {"linear", Ease::Linear},   {"constant", Ease::Constant},   {"easeIn", Ease::EaseIn},
        {"easeOut", Ease::EaseOut}, {"easeInOut", Ease::EaseInOut}, {"backOut", Ease::BackOut},
        {"bounce", Ease::Bounce}};
    for (auto& [n, e] : names)
        if (name == n) {
            out = e;
            return true;
        }
    return false;
}

} // namespace Okavel
