#pragma once
// Keeps a rectangle at one width-to-height ratio whatever shape its container
// takes: a backdrop picture that covers the whole screen without being
// stretched (EnvelopeParent, trimmed at the long sides), or one shown whole
// inside it (FitInParent). Centred in the container; runs every frame, so a
// resized window keeps the picture's proportions.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/ui/RectTransform.h"

namespace Okavel {

class AspectRatioFitter : public Component {
    OKAVEL_COMPONENT(AspectRatioFitter, Component)
public:
    enum class AspectMode { None, FitInParent, EnvelopeParent };
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1; // width / height

    // Sizes the rectangle now.
    void Fit();

    static void Describe(TypeBuilder<AspectRatioFitter>& t);

protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

} // namespace Okavel

OKAVEL_ENUM_NAMES(Okavel::AspectRatioFitter::AspectMode,
                  {"None", Okavel::AspectRatioFitter::AspectMode::None},
                  {"FitInParent", Okavel::AspectRatioFitter::AspectMode::FitInParent},
                  {"EnvelopeParent", Okavel::AspectRatioFitter::AspectMode::EnvelopeParent})
