#pragma once
// World units to the renderer's pixels (y down) for one canvas, or for the
// main camera when there is no canvas.
#include "platform/core/Math.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"

#include <SDL.h>

namespace Okavel {

struct ScreenMapping {
    const Canvas* canvas = nullptr;
    const Camera* camera = nullptr;
    int height = 0;

    SDL_FPoint operator()(Vector3 w) const {
        Vector2 s = canvas ? canvas->WorldToScreen(w) : camera ? camera->WorldToScreenPoint(w).xy() : w.xy();
        return {s.x, static_cast<float>(height) - s.y};
    }
};

} // namespace Okavel
