#pragma once
// Draws one frame of the running scene onto an SDL renderer (a window's or a
// software renderer on a surface): the main camera's background, then world
// sprites and canvases in the one draw order (DrawOrder.h), each canvas's
// graphics through the drawer of their type (GraphicDrawer.h) and their
// material's effect (MaterialEffect.h), and open drop-down lists on top. Once
// drawn, the frame goes to the frame listeners, if any (FrameListeners.h).
//
// Keep one renderer for as long as its target lives: it keeps the textures,
// laid-out labels and ready copies that make the next frames cheap. On a
// target that keeps its pixels between frames (a software renderer's surface,
// not a window), a frame is recorded first and only the parts where its
// commands differ from the last frame's are drawn again; the rest of the
// picture is still there. A window's picture is kept the same way in a texture
// of its size, drawn where it changed and copied onto the window; when nothing
// changed nothing is drawn, copied or presented (the last picture is still on
// show). A window whose renderer cannot draw into textures is drawn whole
// when anything changed.
#include "platform/desktop/DamageRegion.h"
#include "platform/desktop/DrawContext.h"
#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/FrameReadback.h"
#include "platform/desktop/Underlay.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/UiTree.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Okavel {

class Canvas;
class Dropdown;
class Graphic;
class Material;
class SpriteRenderer;

class SceneRenderer {
public:
    struct Options {
        // Keep ready copies of quads drawn scaled or tinted (software renderers only).
        bool keepScaledCopies = true;
        // Draw only what changed, where the target keeps its pixels.
        bool redrawOnlyChanges = true;
    };
    explicit SceneRenderer(SDL_Renderer* renderer) : SceneRenderer(renderer, Options{}) {}
    SceneRenderer(SDL_Renderer* renderer, Options options);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws at the renderer's output size, which also becomes the screen size.
    // False when the frame is the one already on the window and nothing was
    // drawn: there is nothing new to present.
    bool Render();
    // The next frame is drawn whole (the window was uncovered or its
    // picture lost).
    void RedrawWhole();
    // Pixels drawn again by the last frame (the whole target when drawn whole).
    long long redrawnArea() const { return _redrawn; }

private:
    void DrawSprite(SpriteRenderer& sprite);
    // Draws the canvas's list, collected by the caller.
    void DrawCanvas(Canvas* canvas);
    bool CoversTarget(const UiDrawList& list);
    void DrawGraphic(const Graphic& graphic);
    void DrawDropdownList(const Dropdown& dropdown);
    void Record();
    // Draws the frame onto the current target; false when nothing was drawn.
    bool Present(bool keepsPixels, bool onOwnTarget);
    // Draws a window's frame, through its kept picture where only parts changed.
    bool PresentWindow();
    // Makes the kept window picture the target; false when there is none.
    bool UseCanvas();
    void PublishFrame();
    const Material* MaterialOf(const Graphic& graphic);

    SDL_Renderer* _renderer;
    bool _keepsPixels = false;
    bool _windowCanvas = false;
    SDL_Texture* _canvas = nullptr; // the window's picture, kept between frames
    bool _canvasValid = false;      // it holds the picture of _shown
    int _width = 0, _height = 0;
    FontLibrary _fonts;
    DrawContext _context;
    std::vector<DrawEntry> _order;
    UiDrawList _list;
    std::map<std::string, std::shared_ptr<const Material>> _materials;
    FrameReadback _readback;
    DrawList _frame, _shown; // this frame's commands, and those of the picture on the target
    bool _shownValid = false;
    DamageRegion _damage;
    Underlay _underlay;
    long long _redrawn = 0;
};

} // namespace Okavel
