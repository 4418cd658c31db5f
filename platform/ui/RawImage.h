#pragma once
// A texture shown as it is (a video frame, a camera picture), through a
// rectangle of texture coordinates.
#include "platform/ui/Graphic.h"
#include "platform/ui/Texture2D.h"

#include <memory>

namespace Okavel {

class RawImage : public Graphic {
    OKAVEL_COMPONENT(RawImage, Graphic)
public:
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0, 0, 1, 1};

    static void Describe(TypeBuilder<RawImage>& t);
};

} // namespace Okavel
