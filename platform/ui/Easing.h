#pragma once
// How an animated value moves between two keys: the share of the way covered
// at a share of the time. Scenes name them: "linear", "constant" (holds the
// first key until the next), "easeIn", "easeOut", "easeInOut", "backOut" (a
// little past the target, then back: a pop-in), "bounce" (lands and bounces).
#include <string>

namespace Okavel {

enum class Ease { Linear, Constant, EaseIn, EaseOut, EaseInOut, BackOut, Bounce };

class Easing {
public:
    // t in 0..1.
    static float Apply(Ease ease, float t);
    // False for a name that is none of the above.
    static bool FromName(const std::string& name, Ease& out);
};

} // namespace Okavel
