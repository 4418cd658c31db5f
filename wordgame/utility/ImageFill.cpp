#include "wordgame/utility/ImageFill.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <cmath>

namespace Brightwell::Quorrel::Utility {

OKAVEL_REGISTER(ImageFill)

void ImageFill::Describe(Okavel::TypeBuilder<ImageFill>& t) {
    t.Field("speed", &ImageFill::speed);
    t.Field("fromValue", &ImageFill::fromValue);
    t.Field("toValue", &ImageFill::toValue);
    t.Field("image", &ImageFill::image);
    t.Field("runOnStart", &ImageFill::runOnStart);
    t.Field("onFinishEvent", &ImageFill::onFinishEvent);
    t.Operation("Run", &ImageFill::Run);
    t.Operation("ResetToFinalValue", &ImageFill::ResetToFinalValue);
    t.Operation("ResetToFirstValue", &ImageFill::ResetToFirstValue);
}

void ImageFill::Awake() {
    if (!image) image = GetComponent<Okavel::Image>();
}

void ImageFill::Start() {
    if (runOnStart) Run();
}

void ImageFill::Run() {
    tempValue = fromValue;
    isRunning = true;
}

void ImageFill::ResetToFinalValue() {
    if (image) image->fillAmount = toValue;
}

void ImageFill::ResetToFirstValue() {
    if (image) image->fillAmount = fromValue;
}

void ImageFill::Update() {
    if (!isRunning) return;
    const float step = speed * Okavel::Time::deltaTime();
    tempValue =
        std::abs(toValue - tempValue) <= step ? toValue : tempValue + (toValue > tempValue ? step : -step);
    if (image) image->fillAmount = tempValue;
    if (std::abs(tempValue - toValue) < 1e-5f) {
        isRunning = false;
        onFinishEvent.Invoke();
    }
}

} // namespace Brightwell::Quorrel::Utility
