#pragma once
// The root of a UI tree. Its rectangle is the screen measured in canvas units:
// with a reference resolution the canvas scales with the screen, so the layout
// authored at the reference resolution fits any window. screenMatchMode says
// how: blending the width and height ratios by matchWidthOrHeight, or Expand
// (the reference rectangle always fits whole, the canvas grows the other way,
// so nothing authored inside it can fall off a screen of another shape), or
// Shrink (the canvas never exceeds the reference the other way). Screen-space overlay canvases put one
// world unit on one pixel; screen-space camera canvases fill the view of their
// camera (or the main camera), so UI objects and world objects share the
// camera's units and 2D physics can query UI cells.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <vector>

namespace Okavel {

class Canvas : public Component {
    OKAVEL_COMPONENT(Canvas, Component)
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 10;
    Vector2 referenceResolution{0, 0}; // zero: one canvas unit per pixel
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    std::string sortingLayerName;
    int sortingOrder = 0;

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    float scaleFactor() const;
    // The camera a screen-space camera canvas follows; null for overlays.
    Camera* renderCamera() const;

    // Lays the canvas out against the current screen.
    void Refresh();
    Vector2 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector3 world) const;

    // Active root canvases in drawing order (later ones are drawn above; see DrawOrder.h).
    static std::vector<Canvas*> RootCanvases();
    static void RefreshAll();

    static void Describe(TypeBuilder<Canvas>& t);

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Okavel

OKAVEL_ENUM_NAMES(Okavel::Canvas::ScreenMatchMode,
                  {"MatchWidthOrHeight", Okavel::Canvas::ScreenMatchMode::MatchWidthOrHeight},
                  {"Expand", Okavel::Canvas::ScreenMatchMode::Expand},
                  {"Shrink", Okavel::Canvas::ScreenMatchMode::Shrink})
OKAVEL_ENUM_NAMES(Okavel::Canvas::RenderMode,
                  {"ScreenSpaceOverlay", Okavel::Canvas::RenderMode::ScreenSpaceOverlay},
                  {"ScreenSpaceCamera", Okavel::Canvas::RenderMode::ScreenSpaceCamera})
