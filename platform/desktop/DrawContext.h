#pragma once
// What a drawer draws with: quads and polygons of a texture or a colour in
// world units, labels, the clip of masks, all mapped to the renderer's pixels
// and recorded as the frame's commands (DrawList.h), which the scene renderer
// plays onto its target once the frame is complete.
// Drawers know nothing of SDL's details; effects steer them through the
// context's state: an offset in pixels and a silhouette colour (every texture
// and label drawn as its shape in that one colour), which is how an outline
// or a shadow reuses any visual's own drawing.
//
// On a software renderer, quads drawn scaled or tinted the same way two frames
// running are kept as ready copies at their size and drawn as straight copies
// from then on; every quad's edges are snapped to whole pixels, so that the
// cells of a sliced image meet without seams at any canvas scale.
#include "platform/desktop/DrawList.h"
#include "platform/desktop/LabelRenderer.h"
#include "platform/desktop/ScreenMapping.h"
#include "platform/desktop/TextureCache.h"
#include "platform/desktop/TurnedCopies.h"
#include "platform/ui/UiTree.h"

#include <SDL.h>

#include <array>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace Okavel {

class Graphic;

struct Quad {
    std::array<Vector3, 4> corners; // world: lower-left, upper-left, upper-right, lower-right
    Rect uv{0, 0, 1, 1};            // texture coordinates, v from the top
};

class DrawContext {
public:
    struct Options {
        // Keep ready copies of quads drawn scaled or tinted (software renderers only).
        bool keepScaledCopies = true;
    };

    DrawContext(SDL_Renderer* renderer, FontLibrary& fonts, Options options);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    ScreenMapping map;
    Vector2 offset{};                // pixels, added to everything drawn
    std::optional<Color> silhouette; // draw shapes only, in this colour

    SDL_Renderer* renderer() const { return _renderer; }
    // Where the frame's drawing goes from now on.
    void Record(DrawList& frame);
    SDL_Texture* Texture(const std::shared_ptr<Texture2D>& texture) { return _textures.Get(texture); }

    // Fills the part of a quad given in fractions of it: a polygon of (fx, fy) points.
    void FillPolygon(const Quad& quad, std::span<const Vector2> polygon, SDL_Texture* texture, Color color);
    void FillQuad(const Quad& quad, SDL_Texture* texture, Color color);
    // A whole picture, not one cell of several: as FillQuad, but when turned it
    // may be drawn from a ready copy at its angle, placed to the nearest pixel.
    void FillPicture(const Quad& quad, SDL_Texture* texture, Color color);
    // A label inside a rectangle (world corners; width in the graphic's own units),
    // turned and sized with it.
    void DrawLabel(const LabelRequest& label, const std::array<Vector3, 4>& corners, float localWidth,
                   float localHeight, Color modulate);
    void SetClip(const UiDrawItem& item);
    void ClearClip();
    // Drops what the frame did not use.
    void EndFrame();

private:
    struct CopyKey {
        SDL_Texture* texture;
        std::uintptr_t stamp;       // a texture given new pixels needs a new copy
        int srcX, srcY, srcW, srcH; // the part of the texture
        int w, h;
        Uint32 rgba;
        bool operator==(const CopyKey&) const = default;
    };
    struct CopyKeyHash {
        size_t operator()(const CopyKey& k) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr; // null until asked for twice running
        bool used = true;
    };
    bool DrawUprightRect(const Quad& quad, std::span<const Vector2> polygon, SDL_Texture* texture,
                         SDL_Color c);
    void Blit(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color c);
    bool DrawTurned(const Quad& quad, SDL_Texture* texture, SDL_Color c);
    // A turned copy centred at (x, y); false when there is none yet.
    bool CopyTurned(SDL_Texture* texture, const SDL_Rect& src, float width, float height, float angle,
                    SDL_Color c, float x, float y, TurnedCopies::Turn turn);
    SDL_Texture* Shape(SDL_Texture* texture);
    SDL_Color Resolve(Color color) const;
    SDL_FPoint At(Vector3 w) const;

    SDL_Renderer* _renderer;
    Options _options;
    bool _software = false;
    TextureCache _textures;
    LabelRenderer _labels;
    TurnedCopies _turned;
    std::unordered_map<CopyKey, Copy, CopyKeyHash> _copies;
    DrawList* _frame = nullptr;
    DrawList _discarded; // has no target: drawing outside a frame keeps nothing
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

} // namespace Okavel
