#include "wordgame/utility/TransformScale.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <cmath>

namespace Brightwell::Quorrel::Utility {

OKAVEL_REGISTER(TransformScale)

void TransformScale::Describe(Okavel::TypeBuilder<TransformScale>& t) {
    t.Field("runOnStart", &TransformScale::runOnStart);
    t.Field("speed", &TransformScale::speed);
    t.Field("scaleX", &TransformScale::scaleX);
    t.Field("scaleY", &TransformScale::scaleY);
    t.Field("scaleZ", &TransformScale::scaleZ);
    t.Field("targetScale", &TransformScale::targetScale);
    t.Field("fromScale", &TransformScale::fromScale);
    t.Field("loop", &TransformScale::loop);
    t.Field("delay", &TransformScale::delay);
    t.Operation("Run", &TransformScale::Run);
    t.Operation("Stop", &TransformScale::Stop);
}

void TransformScale::OnEnable() {
    transform()->localScale = fromScale;
    StartCoroutine(Begin());
}

Okavel::Routine TransformScale::Begin() {
    co_await Okavel::Wait::Seconds(delay);
    initialScale = transform()->localScale;
    Stop();
    if (runOnStart) Run();
}

void TransformScale::Stop() {
    isRunning = false;
    tepmTarget = targetScale;
    transform()->localScale = initialScale;
}

namespace {

float Toward(float value, float goal, float step) {
    if (std::abs(goal - value) <= step) return goal;
    return value + (goal > value ? step : -step);
}

bool Close(float a, float b) {
    return std::abs(a - b) < 1e-4f * std::max(1.0f, std::max(std::abs(a), std::abs(b)));
}

} // namespace

void TransformScale::Update() {
    if (!isRunning) return;
    const float step = speed * Okavel::Time::deltaTime();
    tempScale = transform()->localScale;
    float* axes[] = {&tempScale.x, &tempScale.y, &tempScale.z};
    float* goals[] = {&tepmTarget.x, &tepmTarget.y, &tepmTarget.z};
    const bool animated[] = {scaleX, scaleY, scaleZ};
    for (int k = 0; k < 3; ++k) {
        if (animated[k])
            *axes[k] = Toward(*axes[k], *goals[k], step);
        else
            *goals[k] = *axes[k];
    }
    transform()->localScale = tempScale;
    if (!Close(tempScale.Length(), tepmTarget.Length())) return;
    transform()->localScale = tepmTarget;
    if (!loop) {
        isRunning = false;
        return;
    }
    tepmTarget = Close(tepmTarget.Length(), initialScale.Length()) ? targetScale : initialScale;
}

} // namespace Brightwell::Quorrel::Utility
