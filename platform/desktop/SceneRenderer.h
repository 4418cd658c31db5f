#pragma once
// Draws one frame of the running scene onto an SDL renderer (a window's or a
// software renderer on a surface): the main camera's background, the world's
// sprites, then every canvas — images with their fill and sprite, raw images,
// labels — and open drop-down lists on top.
#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/LabelRenderer.h"
#include "platform/desktop/TextureCache.h"
#include "platform/ui/UiTree.h"

#include <SDL.h>

#include <array>
#include <functional>
#include <vector>

namespace Okavel {

class Canvas;
class Image;
class RawImage;
class Text;
class Dropdown;

class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);

    // Draws at the renderer's output size, which also becomes the screen size.
    void Render();

private:
    using ToScreen = std::function<SDL_FPoint(Vector3)>;
    struct Quad {
        std::array<Vector3, 4> corners; // world: lower-left, upper-left, upper-right, lower-right
        Rect uv{0, 0, 1, 1};            // texture coordinates, v from the top
    };

    void DrawSprites();
    void DrawCanvas(Canvas* canvas);
    void DrawImage(const Image& image, const ToScreen& map);
    void DrawSliced(const Image& image, const Quad& quad, SDL_Texture* texture, const ToScreen& map);
    void DrawRawImage(const RawImage& image, const ToScreen& map);
    void DrawText(const Text& text, const ToScreen& map);
    void DrawDropdownList(const Dropdown& dropdown, const ToScreen& map);
    // Fills the part of a quad given in fractions of it: a polygon of (fx, fy) points.
    void FillPolygon(const Quad& quad, const std::vector<Vector2>& polygon, SDL_Texture* texture, Color color,
                     const ToScreen& map);
    bool DrawUprightRect(const Quad& quad, const std::vector<Vector2>& polygon, SDL_Texture* texture,
                         SDL_Color c, const ToScreen& map);
    void FillQuad(const Quad& quad, SDL_Texture* texture, Color color, const ToScreen& map);
    void SetClip(const UiDrawItem& item, const ToScreen& map);
    void DrawLabel(const std::vector<TextRun>& runs, int fontSize, TextAnchor alignment, float lineSpacing,
                   const std::array<Vector3, 4>& corners, Color modulate, const ToScreen& map);

    SDL_Renderer* _renderer;
    int _width = 0, _height = 0;
    FontLibrary _fonts;
    TextureCache _textures;
    LabelRenderer _labels;
};

} // namespace Okavel
