#pragma once
// The root of a UI tree. Its rectangle is the screen measured in canvas units:
// with a reference resolution the canvas scales with the screen (blending the
// width and height ratios by matchWidthOrHeight), so the layout authored at the
// reference resolution fits any window. Screen-space overlay canvases put one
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

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 10;
    Vector2 referenceResolution{0, 0}; // zero: one canvas unit per pixel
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

OKAVEL_ENUM_NAMES(Okavel::Canvas::RenderMode,
                  {"ScreenSpaceOverlay", Okavel::Canvas::RenderMode::ScreenSpaceOverlay},
                  {"ScreenSpaceCamera", Okavel::Canvas::RenderMode::ScreenSpaceCamera})
