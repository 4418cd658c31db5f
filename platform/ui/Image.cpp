#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Okavel {

float Image::ClampedFillAmount() const {
    if (type != Type::Filled) return 1;
    return std::isnan(fillAmount) ? 0 : std::clamp(fillAmount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = rectTransform()) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->rect.width);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->rect.height);
    }
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite);
    // "type" names the component in scene files.
    t.Field("imageType", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Operation("SetFillAmount", &Image::SetFillAmount);
}

OKAVEL_REGISTER(Image)

} // namespace Okavel
