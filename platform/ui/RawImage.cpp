#include "platform/ui/RawImage.h"

namespace Okavel {

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.Field("texture", &RawImage::texture);
    t.Field("uvRect", &RawImage::uvRect);
}

OKAVEL_REGISTER(RawImage)

} // namespace Okavel
