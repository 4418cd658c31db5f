/*
 * Looks each request up by everything that shapes its pixels: source texture and its stamp, source
 * rectangle, size, angle, tint and way of turning. Get notes a first request and has Make render
 * the copy on a later one; the cache keeps ownership of the texture it returns. EndFrame advances
 * the frame count that Get writes into entries, then drops copies by age and by memory. Drop is
 * where copies are destroyed and their bytes taken off the total, so the total follows what is
 * held.
 */
#include "platform/desktop/TurnedCopies.h"

#include "platform/desktop/TextureStamp.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Okavel {

namespace {
constexpr long long keptFrames = 240;          // about four seconds at 60 frames a second
constexpr size_t budget = 48u * 1024u * 1024u; // bytes of copies at most
} // namespace

size_t TurnedCopies::KeyHash::operator()(const Key& k) const {
    // Mixes in all the fields that operator== compares; a field added to Key belongs here too.
    size_t h = std::hash<const void*>()(k.texture) ^ k.stamp;
    for (int v : {k.srcX, k.srcY, k.srcW, k.srcH, k.width, k.height, k.halfDegrees})
        h = h * 1000003u ^ static_cast<size_t>(v);
    return (h * 1000003u ^ k.rgba) * 31 + static_cast<size_t>(k.turn);
}

// Has to run while the renderer still exists, because SDL frees a renderer's textures along with
// it.
TurnedCopies::~TurnedCopies() {
    for (auto& [key, e] : _entries)
        Drop(e);
}

// Clears the texture and byte count, so a second call on the same entry changes nothing. The entry
// itself stays in the map.
void TurnedCopies::Drop(Entry& e) {
    if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
    e.picture.texture = nullptr;
    _bytes -= e.bytes;
    e.bytes = 0;
}

TurnedCopies::Picture TurnedCopies::Get(SDL_Texture* texture, const SDL_Rect& src, int width, int height,
                                        float angle, SDL_Color tint, Turn turn) {
    if (!texture || width < 1 || height < 1) return {};
    // The angle is rounded to half degrees: 12.3 becomes 25, so the copy is made at 12.5 and
    // shared by nearby angles. The stamp makes new content at the same address a different key.
    Key key{texture,
            TextureStamp::Of(texture),
            src.x,
            src.y,
            src.w,
            src.h,
            width,
            height,
            static_cast<int>(std::lround(angle * 2)),
            static_cast<Uint32>(tint.r) << 24 | static_cast<Uint32>(tint.g) << 16 |
                static_cast<Uint32>(tint.b) << 8 | tint.a,
            turn};
    auto [it, fresh] = _entries.try_emplace(key);
    Entry& e = it->second;
    e.lastUsed = _frame;
    // An entry that is not fresh and has no texture was seen before, failed in Make, or was
    // dropped for memory; each of these goes on to Make at once.
    if (fresh || e.picture.texture) return e.picture; // seen once: drawn directly for now
    e.picture = Make(key);
    // Four bytes a pixel, as in ARGB8888. A failed Make has width and height 0 and so adds
    // nothing.
    e.bytes = static_cast<size_t>(e.picture.width) * static_cast<size_t>(e.picture.height) * 4;
    _bytes += e.bytes;
    return e.picture;
}

TurnedCopies::Picture TurnedCopies::Make(const Key& k) {
    float degrees = static_cast<float>(k.halfDegrees) / 2;
    float r = degrees * std::numbers::pi_v<float> / 180, cs = std::cos(r), sn = std::sin(r);
    float w = static_cast<float>(k.width), h = static_cast<float>(k.height);
    Picture p;
    // The upright box around the turned picture, with 2 pixels to spare: 100 x 40 at 30 degrees
    // needs 86.6 + 20 across, rounded up to 107, and becomes 109 wide.
    p.width = static_cast<int>(std::ceil(w * std::abs(cs) + h * std::abs(sn))) + 2;
    p.height = static_cast<int>(std::ceil(w * std::abs(sn) + h * std::abs(cs))) + 2;
    int tw = 0, th = 0;
    // Both failure returns come before the render target or the source texture's state is touched,
    // so there is nothing to put back.
    if (SDL_QueryTexture(k.texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return {};
    p.texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, p.width, p.height);
    if (!p.texture) return {};
    // The picture's corners (lower-left, upper-left, upper-right, lower-right)
    // about the box's centre, turned clockwise on the screen (y down).
    float cx = static_cast<float>(p.width) / 2, cy = static_cast<float>(p.height) / 2;
    const float local[4][2] = {{-w / 2, h / 2}, {-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}};
    // SDL_RenderGeometry takes texture coordinates as fractions of the whole texture: srcX 32 in a
    // texture 128 wide gives 0.25.
    float u0 = static_cast<float>(k.srcX) / static_cast<float>(tw),
          u1 = static_cast<float>(k.srcX + k.srcW) / static_cast<float>(tw);
    float v0 = static_cast<float>(k.srcY) / static_cast<float>(th),
          v1 = static_cast<float>(k.srcY + k.srcH) / static_cast<float>(th);
    const float uv[4][2] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    SDL_Color tint{static_cast<Uint8>(k.rgba >> 24), static_cast<Uint8>(k.rgba >> 16),
                   static_cast<Uint8>(k.rgba >> 8), static_cast<Uint8>(k.rgba)};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {{cx + local[i][0] * cs - local[i][1] * sn, cy + local[i][0] * sn + local[i][1] * cs},
                       tint,
                       {uv[i][0], uv[i][1]}};
    // Two triangles sharing the diagonal from lower-left to upper-right.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_Texture* before = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, p.texture);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    // Written as it is, alpha included: blended once, when the copy is drawn.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(k.texture, &mode);
    SDL_SetTextureBlendMode(k.texture, SDL_BLENDMODE_NONE);
    if (k.turn == Turn::Geometry) {
        SDL_SetTextureColorMod(k.texture, 255, 255, 255);
        // The tint travels in the vertices on this path, so the texture's own modulation is set
        // neutral.
        SDL_SetTextureAlphaMod(k.texture, 255);
        SDL_RenderGeometry(_renderer, k.texture, vertices, 4, indices, 6);
    } else {
        SDL_SetTextureColorMod(k.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(k.texture, tint.a);
        SDL_Rect src{k.srcX, k.srcY, k.srcW, k.srcH};
        // The box is given unturned about the copy's centre; with a null centre SDL turns it about
        // its own middle.
        SDL_FRect box{cx - w / 2, cy - h / 2, w, h};
        SDL_RenderCopyExF(_renderer, k.texture, &src, &box, degrees, nullptr, SDL_FLIP_NONE);
    }
    SDL_SetTextureBlendMode(k.texture, mode);
    SDL_SetRenderTarget(_renderer, before);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    // The copy is a newly written texture too, and its address may have belonged to a dropped one.
    TextureStamp::Mark(p.texture);
    return p;
}

void TurnedCopies::EndFrame() {
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
        // A copy last used in frame 10 goes when the count reaches 251.
        if (_frame - it->second.lastUsed > keptFrames) {
            Drop(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    if (_bytes <= budget) return;
    std::vector<std::pair<long long, Key>> held;
    for (auto& [key, e] : _entries)
        if (e.picture.texture) held.push_back({e.lastUsed, key});
    std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Oldest use first, stopping as soon as the total fits. The entries stay, so a picture wanted
    // again is remade on its next request without waiting for a second one.
    for (auto& [used, key] : held) {
        if (_bytes <= budget) break;
        Drop(_entries.at(key));
    }
}

} // namespace Okavel
