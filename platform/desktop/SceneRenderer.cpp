/*
 * Turns the scene into a recorded list of draw commands, compares it with the list behind the
 * picture already shown, and plays back only what the target needs. Render drives each frame:
 * Record fills _frame, then PresentWindow or Present works out the damage, plays the commands and
 * swaps _frame with _shown for the next comparison. _shownValid says whether that comparison may
 * be trusted, and _canvasValid whether the kept window texture matches _shown. The drawing methods
 * share _context, whose mapping and clip have to be set before each canvas or sprite is drawn.
 */
#include "platform/desktop/SceneRenderer.h"

#include "platform/core/Engine.h"
#include "platform/desktop/GraphicDrawer.h"
#include "platform/desktop/MaterialEffect.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/FrameListeners.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Okavel {

namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Sprite rects count y from the bottom, while the result counts v from the top. In a texture 100
// high, a rect at y 10 with height 20 starts at v (100 - 10 - 20) / 100 = 0.7. A missing or empty
// texture gets the full range, which also avoids dividing by zero.
Rect SpriteUv(const Sprite& s) {
    if (!s.texture || s.texture->width() <= 0 || s.texture->height() <= 0) return {0, 0, 1, 1};
    float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
    return {s.rect.x / tw, (th - s.rect.y - s.rect.height) / th, s.rect.width / tw, s.rect.height / th};
}
} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Options options)
    : _renderer(renderer), _context(renderer, _fonts, {options.keepScaledCopies}), _readback(renderer) {
    // Stretched sprites and scaled labels are filtered, not blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A window's back buffer is undefined after it is shown; a surface keeps what was drawn.
    SDL_RendererInfo info{};
    // If the renderer cannot be queried, both partial modes stay off and frames are drawn whole.
    // The two modes exclude each other, since one needs a window and the other needs none.
    bool known = SDL_GetRendererInfo(renderer, &info) == 0;
    bool software = known && (info.flags & SDL_RENDERER_SOFTWARE);
    bool window = SDL_RenderGetWindow(renderer) != nullptr;
    _keepsPixels = options.redrawOnlyChanges && software && !window;
    // A window's own buffers are not kept between frames, so its picture is kept
    // in a texture that is: only what changed is drawn there, then one copy shows it.
    _windowCanvas = options.redrawOnlyChanges && window && known && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

SceneRenderer::~SceneRenderer() {
    if (_canvas) SDL_DestroyTexture(_canvas);
}

bool SceneRenderer::UseCanvas() {
    int w = 0, h = 0;
    if (_canvas) SDL_QueryTexture(_canvas, nullptr, nullptr, &w, &h);
    // A resized window needs a new texture, and its contents are unknown, so _canvasValid drops
    // and the caller plays the whole frame into it.
    if (!_canvas || w != _width || h != _height) {
        if (_canvas) SDL_DestroyTexture(_canvas);
        _canvas = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _width, _height);
        _canvasValid = false;
        if (!_canvas) {
            _windowCanvas = false; // drawn straight to the window from now on
            return false;
        }
        SDL_SetTextureBlendMode(_canvas, SDL_BLENDMODE_NONE);
    }
    return SDL_SetRenderTarget(_renderer, _canvas) == 0;
}

// The output size must be known before the canvases refresh, and the canvases refreshed before
// their draw order is collected and recorded.
bool SceneRenderer::Render() {
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    Screen::SetSize(_width, _height);
    Canvas::RefreshAll();
    DrawOrder::Collect(_order);
    Record();
    // A null target means the renderer's own output, which is a surface as well as a window. A
    // caller's texture target goes through Present instead and is drawn whole.
    bool onWindow = SDL_GetRenderTarget(_renderer) == nullptr;
    bool drawn = _windowCanvas && onWindow ? PresentWindow() : Present(_keepsPixels, onWindow);
    _context.EndFrame();
    PublishFrame();
    return drawn;
}

bool SceneRenderer::PresentWindow() {
    _damage.Reset(_width, _height);
    if (_shownValid) _damage.AddChanges(_shown, _frame);
    else _damage.AddWhole();
    // A frame read back for a listener is read from the window, so it is shown even unchanged.
    if (_damage.empty() && !FrameListeners::Any()) {
        _redrawn = 0;
        std::swap(_shown, _frame);
        return false;
    }
    // Settling needs the complete frame and prepares partial damage for playback; a whole redraw
    // has no use for it.
    if (!_damage.whole()) _damage.Settle(_frame);
    // Drawn whole anyway: straight onto the window, which saves the copy; the
    // kept picture is drawn whole again the next time only a part changes.
    if (_damage.whole() || !UseCanvas()) {
        // UseCanvas may have failed with only partial damage recorded, so the damage is widened to
        // match what is really drawn and reported.
        _damage.AddWhole();
        _frame.Play(_renderer);
        _canvasValid = false;
    } else {
        // The texture missed the frames that went straight to the window, so it is brought up to
        // date with a full playback before partial ones can build on it.
        if (!_canvasValid) {
            _frame.Play(_renderer);
        } else {
            _underlay.Update(_renderer, _frame, _damage.unchangedHead());
            for (const SDL_Rect& r : _damage.rects())
                _frame.Play(_renderer, &r, _underlay.texture(), _underlay.layers());
        }
        _canvasValid = true;
        // Playback may have left the texture as target and a clip set; both are reset so that the
        // copy reaches the whole window.
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_RenderCopy(_renderer, _canvas, nullptr, nullptr);
    }
    _redrawn = _damage.area();
    // Swapping keeps this frame's commands for the next comparison without copying them; the older
    // list is recorded over next time.
    std::swap(_shown, _frame);
    _shownValid = true;
    return true;
}

// Draws only the damaged rectangles when the target keeps its pixels and the last frame is
// comparable, and everything otherwise. On a surface with no changes the rectangle list is empty,
// so nothing is played and the result is false.
bool SceneRenderer::Present(bool keepsPixels, bool onOwnTarget) {
    _damage.Reset(_width, _height);
    // Frames drawn into another target leave the target's picture behind.
    bool compared = _shownValid && onOwnTarget;
    if (compared) _damage.AddChanges(_shown, _frame);
    // A window's back buffer is undefined after a present, so a window frame
    // drawn straight onto it is drawn whole or not at all; one read back for a
    // listener is always drawn.
    if (compared && !keepsPixels && _damage.empty() && !FrameListeners::Any()) {
        _redrawn = 0;
        std::swap(_shown, _frame);
        return false;
    }
    if (compared && keepsPixels) _damage.Settle(_frame);
    else _damage.AddWhole();
    if (_damage.whole()) {
        _frame.Play(_renderer);
    } else {
        _underlay.Update(_renderer, _frame, _damage.unchangedHead());
        for (const SDL_Rect& r : _damage.rects())
            _frame.Play(_renderer, &r, _underlay.texture(), _underlay.layers());
    }
    _redrawn = _damage.area();
    std::swap(_shown, _frame);
    // After drawing into another target, _shown no longer describes the renderer's own picture, so
    // the next frame there must be drawn whole.
    _shownValid = onOwnTarget;
    return !_damage.empty();
}

// Without a valid _shown, the next frame skips the comparison and marks everything as damaged.
void SceneRenderer::RedrawWhole() { _shownValid = false; }

void SceneRenderer::Record() {
    _frame.Begin(_width, _height);
    _context.Record(_frame);
    _context.ClearClip();
    // A backdrop that hides the whole target makes clearing it first wasted work.
    bool firstCanvas = !_order.empty() && _order.front().canvas;
    // The first canvas is collected early for the cover test, and the loop below reuses that list,
    // so _list must not be refilled in between.
    if (firstCanvas) UiTree::CollectInto(_order.front().canvas, _list);
    if (!firstCanvas || !CoversTarget(_list)) {
        Camera* camera = Camera::main();
        Color bg = camera ? camera->backgroundColor : Color::Black();
        // A fill, not a clear: a clear would ignore the clip of a partial redraw.
        _frame.Fill({0, 0, _width, _height}, {Channel(bg.r), Channel(bg.g), Channel(bg.b), 255},
                    SDL_BLENDMODE_NONE);
    }
    for (size_t i = 0; i < _order.size(); ++i) {
        if (_order[i].sprite) {
            DrawSprite(*_order[i].sprite);
            continue;
        }
        if (i > 0 || !firstCanvas) UiTree::CollectInto(_order[i].canvas, _list);
        DrawCanvas(_order[i].canvas);
    }
    _context.ClearClip();
}

// Accepts only a plain image as first item: unclipped, without sprite or material, not of the
// filled type, fully opaque and upright. A doubtful case returns false, which costs an extra fill
// but cannot leave old pixels showing. Edges may miss by half a pixel: at width 800, a left edge
// at 0.5 and a right edge at 799.5 still count.
bool SceneRenderer::CoversTarget(const UiDrawList& list) {
    if (list.items.empty() || !list.canvas) return false;
    const UiDrawItem& first = list.items.front();
    auto* image = dynamic_cast<const Image*>(first.graphic);
    if (!image || first.clipped || image->sprite || image->type == Image::Type::Filled ||
        !image->material.empty())
        return false;
    if (image->DrawColor().a < 1) return false;
    RectTransform* rt = image->rectTransform();
    if (!rt) return false;
    _context.map = {list.canvas, nullptr, _height};
    auto corners = rt->GetWorldCorners();
    SDL_FPoint ll = _context.map(corners[0]), ul = _context.map(corners[1]), lr = _context.map(corners[3]);
    constexpr float eps = 0.01f;
    bool upright = std::abs(ll.x - ul.x) < eps && std::abs(ll.y - lr.y) < eps;
    return upright && ll.x <= 0.5f && ul.y <= 0.5f && lr.x >= static_cast<float>(_width) - 0.5f &&
           ll.y >= static_cast<float>(_height) - 0.5f;
}

void SceneRenderer::DrawSprite(SpriteRenderer& s) {
    Camera* camera = Camera::main();
    if (!camera) return;
    _context.map = {nullptr, camera, _height};
    Quad q{s.GetWorldCorners(), SpriteUv(*s.sprite)};
    // A flip starts at the far edge and runs backwards: x 0.25 with width 0.5 becomes x 0.75 with
    // width -0.5.
    if (s.flipX) {
        q.uv.x += q.uv.width;
        q.uv.width = -q.uv.width;
    }
    if (s.flipY) {
        q.uv.y += q.uv.height;
        q.uv.height = -q.uv.height;
    }
    _context.FillPicture(q, _context.Texture(s.sprite->texture), s.color);
}

// Each name is resolved once per renderer. A null result is kept too, so an unknown material is
// not looked up again every frame.
const Material* SceneRenderer::MaterialOf(const Graphic& graphic) {
    if (graphic.material.empty()) return nullptr;
    auto [it, fresh] = _materials.try_emplace(graphic.material);
    if (fresh) it->second = Material::Resolve(graphic.material);
    return it->second.get();
}

void SceneRenderer::DrawGraphic(const Graphic& graphic) {
    GraphicDrawer* drawer = GraphicDrawer::For(graphic.GetType());
    if (!drawer) return;
    const Material* material = MaterialOf(graphic);
    MaterialEffect* effect = material ? MaterialEffect::For(material->shader) : nullptr;
    if (!effect) {
        drawer->Draw(graphic, _context);
        return;
    }
    // The callable refers to locals here, so an effect may call it several times during Draw but
    // must not keep it.
    effect->Draw(graphic, *material, _context, [&] { drawer->Draw(graphic, _context); });
}

// Expects _list to hold this canvas's items. Open drop-down lists come after the clip is cleared,
// so they lie over the canvas's graphics and are not cut by their masks.
void SceneRenderer::DrawCanvas(Canvas* canvas) {
    _context.map = {canvas, nullptr, _height};
    for (auto& item : _list.items) {
        _context.SetClip(item);
        DrawGraphic(*item.graphic);
    }
    _context.ClearClip();
    for (auto* d : _list.openDropdowns)
        DrawDropdownList(*d);
}

void SceneRenderer::DrawDropdownList(const Dropdown& dropdown) {
    float fontSize = static_cast<float>(dropdown.captionText ? dropdown.captionText->fontSize : 14);
    for (int i = 0; i < static_cast<int>(dropdown.options.size()); ++i) {
        Quad q{dropdown.OptionWorldCorners(i)};
        Color row = dropdown.listColor;
        // The selected row is darkened by 15 percent, with its alpha left alone.
        if (i == dropdown.value()) row = {row.r * 0.85f, row.g * 0.85f, row.b * 0.85f, row.a};
        _context.FillQuad(q, nullptr, row);
        Color ink = dropdown.itemTextColor;
        LabelRequest request;
        request.owner = &dropdown;
        // All rows share one owner, so the slot tells their labels apart.
        request.slot = i;
        request.text = &dropdown.options[static_cast<size_t>(i)];
        request.style = {ink.r, ink.g, ink.b, ink.a};
        request.runs = [&] { return std::vector<TextRun>{{dropdown.options[static_cast<size_t>(i)], ink}}; };
        request.fontSize = fontSize;
        request.alignment = TextAnchor::MiddleCenter;
        float width = (q.corners[3] - q.corners[0]).Length(), height = (q.corners[1] - q.corners[0]).Length();
        // The ink colour is already in the run, so the label is modulated with white, which leaves
        // it unchanged.
        _context.DrawLabel(request, q.corners, width, height, Color::White());
    }
}

// With nobody listening, the readback is told to idle instead of fetching pixels.
void SceneRenderer::PublishFrame() {
    if (!FrameListeners::Any()) {
        _readback.Idle();
        return;
    }
    _readback.Publish(_width, _height);
}

} // namespace Okavel
