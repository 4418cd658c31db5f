#pragma once
// A sprite (or a plain colour) stretched over its rectangle. A filled image
// shows only the fillAmount fraction of itself, cut horizontally, vertically
// or by a sweep around its centre. Scene files name the image type "imageType"
// ("type" names the component).
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

#include <memory>

namespace Okavel {

class Image : public Graphic {
    OKAVEL_COMPONENT(Image, Graphic)
public:
    // Sliced keeps the sprite's border at its pixel size (one pixel, one canvas
    // unit) and stretches only the middle.
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
    // Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1.
    // Radial360: Bottom 0, Right 1, Top 2, Left 3.
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount = 1; // drawn clamped to 0..1
    // fillAmount as it is drawn: a fraction outside 0..1 (or not a number) would
    // draw past the picture.
    float ClampedFillAmount() const;
    void SetFillAmount(float value) { fillAmount = value; }

    // The sprite's own size in canvas units (one pixel, one unit).
    void SetNativeSize();

    static void Describe(TypeBuilder<Image>& t);
};

} // namespace Okavel

OKAVEL_ENUM_NAMES(Okavel::Image::Type, {"Simple", Okavel::Image::Type::Simple},
                  {"Sliced", Okavel::Image::Type::Sliced}, {"Filled", Okavel::Image::Type::Filled})
OKAVEL_ENUM_NAMES(Okavel::Image::FillMethod, {"Horizontal", Okavel::Image::FillMethod::Horizontal},
                  {"Vertical", Okavel::Image::FillMethod::Vertical},
                  {"Radial360", Okavel::Image::FillMethod::Radial360})
