#include "platform/ui/AspectRatioFitter.h"

#include <algorithm>

namespace Okavel {

void AspectRatioFitter::Fit() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || aspectMode == AspectMode::None || aspectRatio <= 0) return;
    const Rect parent = rt->parentRect();
    if (parent.width <= 0 || parent.height <= 0) return;
    const float byWidth = parent.width / aspectRatio; // the height that keeps the ratio at the container's width
    const bool cover = aspectMode == AspectMode::EnvelopeParent;
    const bool widthRules = cover ? byWidth >= parent.height : byWidth <= parent.height;
    const Vector2 size =
        widthRules ? Vector2{parent.width, byWidth} : Vector2{parent.height * aspectRatio, parent.height};
    const Vector2 middle{0.5f, 0.5f};
    if (rt->anchorMin() != middle) rt->SetAnchorMin(middle);
    if (rt->anchorMax() != middle) rt->SetAnchorMax(middle);
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    if (rt->anchoredPosition() != Vector2{}) rt->SetAnchoredPosition({});
}

void AspectRatioFitter::Describe(TypeBuilder<AspectRatioFitter>& t) {
    t.Field("aspectMode", &AspectRatioFitter::aspectMode);
    t.Field("aspectRatio", &AspectRatioFitter::aspectRatio);
    t.Operation("Fit", &AspectRatioFitter::Fit);
}

OKAVEL_REGISTER(AspectRatioFitter)

} // namespace Okavel
