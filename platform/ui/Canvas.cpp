#include "platform/ui/Canvas.h"

#include "platform/ui/DrawOrder.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace Okavel {

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

bool Canvas::isRootCanvas() const {
    for (auto* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    if (Screen::width() <= 0 || Screen::height() <= 0) return 1;
    float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(w, h));
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::exp2(std::max(w, h));
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * m);
}

Camera* Canvas::renderCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    if (worldCamera) return worldCamera.Get();
    return Camera::main();
}

void Canvas::Refresh() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    float s = scaleFactor();
    Vector2 units{static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
    if (rt->sizeDelta() != units || rt->anchorMin() != rt->anchorMax()) {
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetSizeDelta(units);
    }
    if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    rt->localEulerAngles = {};
    if (Camera* cam = renderCamera()) {
        Vector3 eye = cam->transform()->position();
        float k = s * cam->unitsPerPixel();
        rt->localPosition = {eye.x, eye.y, eye.z + planeDistance};
        rt->localScale = {k, k, 1};
        return;
    }
    rt->localPosition = {static_cast<float>(Screen::width()) * 0.5f,
                         static_cast<float>(Screen::height()) * 0.5f, rt->localPosition.z};
    rt->localScale = {s, s, 1};
}

Vector2 Canvas::ScreenToWorld(Vector2 screen) const {
    if (Camera* cam = renderCamera()) return cam->ScreenToWorldPoint(Vector3{screen.x, screen.y, 0}).xy();
    return screen;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    if (Camera* cam = renderCamera()) return cam->WorldToScreenPoint(world).xy();
    return world.xy();
}

std::vector<Canvas*> Canvas::RootCanvases() {
    static std::vector<DrawEntry> entries; // main thread only; keeps its memory
    DrawOrder::Collect(entries);
    std::vector<Canvas*> out;
    for (auto& e : entries)
        if (e.canvas) out.push_back(e.canvas);
    return out;
}

void Canvas::RefreshAll() {
    for (auto* c : RootCanvases())
        c->Refresh();
}

void Canvas::Awake() {
    if (!rectTransform()) {
        Log::Warning("Canvas '" + gameObject()->name + "' needs a RectTransform");
        return;
    }
    Refresh();
}

void Canvas::Update() {
    Refresh();
    EventSystem::ProcessFrame();
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("worldCamera", &Canvas::worldCamera);
    t.Field("planeDistance", &Canvas::planeDistance);
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("screenMatchMode", &Canvas::screenMatchMode);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("sortingLayerName", &Canvas::sortingLayerName);
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

OKAVEL_REGISTER(Canvas)

} // namespace Okavel
