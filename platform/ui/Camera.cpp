#include "platform/ui/Camera.h"

#include "platform/core/Engine.h"
#include "platform/ui/Screen.h"

namespace Okavel {

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    Camera* first = nullptr;
    // Asked for many times a frame: the engine keeps the cameras at hand.
    for (const auto& found : Engine::Current().ComponentsOfType<Camera>()) {
        auto* c = static_cast<Camera*>(found.component);
        GameObject* o = c->gameObject();
        if (!o->activeInHierarchy() || o->IsDestroying() || !c->enabled()) continue;
        if (o->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::viewSize() const {
    const float shape = aspect();
    if (referenceAspect <= 0 || !(shape > 0) || shape >= referenceAspect) return orthographicSize;
    return orthographicSize * referenceAspect / shape;
}

float Camera::unitsPerPixel() const {
    return 2 * viewSize() / static_cast<float>(Screen::height());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 eye = transform()->position();
    float k = unitsPerPixel();
    return {eye.x + (screen.x - static_cast<float>(Screen::width()) * 0.5f) * k,
            eye.y + (screen.y - static_cast<float>(Screen::height()) * 0.5f) * k, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 eye = transform()->position();
    float k = unitsPerPixel();
    return {(world.x - eye.x) / k + static_cast<float>(Screen::width()) * 0.5f,
            (world.y - eye.y) / k + static_cast<float>(Screen::height()) * 0.5f, world.z - eye.z};
}

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("referenceAspect", &Camera::referenceAspect);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("depth", &Camera::depth);
}

OKAVEL_REGISTER(Camera)

} // namespace Okavel
