/*
 * Turns labels into textures and keeps them between frames. Render picks a whole pixel size and,
 * when the cached texture no longer matches, has Build draw the lines that Cut lays out;
 * FittingSize runs the same Cut to search for a size without drawing. Each request marks its entry
 * as used, and EndFrame deletes the unmarked ones, so it belongs after all of a frame's labels.
 * The cache owns the textures: a returned LabelImage is good only until its entry is rebuilt or
 * dropped.
 */
#include "platform/desktop/LabelRenderer.h"

#include "platform/desktop/TextureStamp.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Okavel {

namespace {
// The lead byte's high bits give the length: 0xE4 starts a three-byte character. Cut caps the
// result at the bytes that are left.
size_t CharLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1; // a stray byte stands alone
}

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Relies on anchors being numbered in threes; Build takes 0 as left, 1 as centre and 2 as right.
int HorizontalSlot(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
} // namespace

LabelRenderer::LabelRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : _renderer(renderer), _fonts(fonts) {}

// SDL frees a renderer's textures along with it, so this object must go before the renderer does.
LabelRenderer::~LabelRenderer() {
    for (auto& [key, e] : _cache)
        if (e.image.texture) SDL_DestroyTexture(e.image.texture);
}

int LabelRenderer::Advance(TTF_Font* font, const std::string& glyph) {
    // The key holds the font's address, so a remembered width is right only while that font stays
    // open there.
    std::string key = fmt::format("{}|{}", static_cast<const void*>(font), glyph); // only while laying out
    if (auto it = _advances.find(key); it != _advances.end()) return it->second;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, glyph.c_str(), &w, &h);
    _advances[key] = w;
    return w;
}

namespace {
// Sizes on a scale of eighths of an octave: a changing label is laid out at these only.
int CoarseSize(float exact) {
    // A size of 20 has log2 of about 4.32, which rounds to 4.375 and gives 21 pixels. The size
    // must be above zero for the logarithm.
    float step = std::round(std::log2(exact) * 8) / 8;
    return std::max(1, static_cast<int>(std::lround(std::exp2(step))));
}
} // namespace

LabelImage LabelRenderer::Render(const LabelRequest& request, float exact, float boxWidth, bool shape) {
    // The plain and shape versions of a slot are separate entries: slot 1 uses keys 2 and 3.
    Entry& e = _cache[Key{request.owner, request.slot * 2 + (shape ? 1 : 0)}];
    e.used = true;
    // A new entry's lastExact is -1, so its first layout is a coarse one; the next call with the
    // same size makes it exact.
    bool still = std::abs(exact - e.lastExact) < 0.01f;
    e.lastExact = exact;
    int pixelSize = still ? std::max(1, static_cast<int>(std::lround(exact))) : CoarseSize(exact);
    float scale = exact / static_cast<float>(pixelSize);
    // The box is measured in laid-out pixels so that lines break alike at either size: 200 wide at
    // size 20, laid out at 21, wraps at 210.
    int wrap = static_cast<int>(std::lround(boxWidth / scale));
    // One pixel of difference in the wrap width is rounding and does not cause a rebuild. A failed
    // build leaves no texture, so it is tried again at the next call.
    bool same = e.image.texture && e.pixelSize == pixelSize && std::abs(e.wrapWidth - wrap) <= 1 &&
                e.alignment == request.alignment && e.lineSpacing == request.lineSpacing &&
                e.style == request.style && e.text == *request.text;
    if (!same) {
        if (e.image.texture) SDL_DestroyTexture(e.image.texture);
        std::vector<TextRun> runs = request.runs();
        if (shape)
            for (auto& r : runs)
                r.color = {1, 1, 1, r.color.a};
        e.image = Build(runs, pixelSize, wrap, request.alignment, request.lineSpacing);
        e.text = *request.text;
        e.style = request.style;
        e.pixelSize = pixelSize;
        e.wrapWidth = wrap;
        e.alignment = request.alignment;
        e.lineSpacing = request.lineSpacing;
    }
    // The scale goes on a copy, since it can change from call to call while the cached texture
    // stays.
    LabelImage image = e.image;
    image.scale = scale;
    return image;
}

void LabelRenderer::EndFrame() {
    std::erase_if(_fits, [](const auto& entry) { return !entry.second.used; });
    for (auto& [owner, fit] : _fits)
        fit.used = false;
    for (auto it = _cache.begin(); it != _cache.end();) {
        if (!it->second.used) {
            // LabelImage holds a bare pointer, so erasing the entry alone would leak the texture.
            if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
            it = _cache.erase(it);
            continue;
        }
        it->second.used = false;
        ++it;
    }
}

LabelRenderer::Layout LabelRenderer::Cut(const std::vector<TextRun>& runs, int pixelSize, int wrapWidth,
                                         float lineSpacing) {
    Layout out;
    out.fonts.reserve(runs.size());
    for (auto& r : runs)
        out.fonts.push_back(_fonts.Get(pixelSize, r.bold, r.italic));
    // One font that fails to open gives an empty layout; both callers test for that through lines.
    if (runs.empty() || std::find(out.fonts.begin(), out.fonts.end(), nullptr) != out.fonts.end()) return {};
    auto& fonts = out.fonts;
    auto& lines = out.lines;
    auto& widths = out.widths;
    // Starting with one empty line keeps lines and widths equally long and back() valid
    // throughout.
    lines.assign(1, {});
    widths.assign(1, 0);
    for (int ri = 0; ri < static_cast<int>(runs.size()); ++ri) {
        const std::string& t = runs[ri].text;
        for (size_t i = 0; i < t.size();) {
            size_t n = std::min(CharLength(static_cast<unsigned char>(t[i])), t.size() - i);
            std::string ch = t.substr(i, n);
            i += n;
            if (ch == "\n") {
                lines.emplace_back();
                widths.push_back(0);
                continue;
            }
            int adv = Advance(fonts[ri], ch);
            // An empty line takes any character, so a box narrower than one glyph still gets one
            // per line. A space may hang over the edge and never causes a wrap.
            if (wrapWidth > 0 && widths.back() + adv > wrapWidth && !lines.back().empty() && ch != " ") {
                auto& line = lines.back();
                auto space =
                    std::find_if(line.rbegin(), line.rend(), [](const Glyph& g) { return g.text == " "; });
                std::vector<Glyph> carried;
                // With "ab cd" full and "e" next, "cd" moves down, the space is dropped and "e"
                // joins "cd". Without a space, or with one at the very end, nothing is carried and
                // the new line starts with the current character.
                if (space != line.rend() && space != line.rbegin()) {
                    auto cut = space.base(); // first glyph after the space
                    carried.assign(cut, line.end());
                    line.erase(cut - 1, line.end());
                }
                int lineWidth = 0;
                for (auto& g : line)
                    lineWidth += g.advance;
                widths.back() = lineWidth;
                int carriedWidth = 0;
                for (auto& g : carried)
                    carriedWidth += g.advance;
                lines.push_back(std::move(carried));
                widths.push_back(carriedWidth);
            }
            lines.back().push_back({ch, ri, adv});
            widths.back() += adv;
        }
    }

    // The first run's font sets the line step and height for the whole label. Three lines with a
    // font height of 20 and a skip of 24 make 20 + 24 * 2 = 68.
    out.skip = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(fonts[0])) * lineSpacing)));
    out.height = TTF_FontHeight(fonts[0]) + out.skip * (static_cast<int>(lines.size()) - 1);
    return out;
}

float LabelRenderer::FittingSize(const LabelRequest& request, float exact, float boxWidth, float boxHeight,
                                 float least) {
    Fit& fit = _fits[request.owner];
    fit.used = true;
    if (fit.text == *request.text && fit.exact == exact && fit.boxWidth == boxWidth &&
        fit.boxHeight == boxHeight)
        return fit.size;
    fit = {*request.text, exact, boxWidth, boxHeight, exact, true};
    const std::vector<TextRun> runs = request.runs();
    // A tenth smaller each step: a few layouts, once per change of the text or box.
    for (float size = exact; size >= least; size *= 0.9f) {
        const int pixels = std::max(1, static_cast<int>(std::lround(size)));
        const int wrap = static_cast<int>(std::lround(boxWidth * static_cast<float>(pixels) / size));
        fit.size = size;
        Layout layout = Cut(runs, pixels, wrap, request.lineSpacing);
        // The height is scaled back from whole pixels before comparing: 64 laid out at 16 counts
        // as 64.8 for size 16.2. An empty layout ends the search, as there is nothing to fit.
        if (layout.lines.empty() ||
            static_cast<float>(layout.height) * size / static_cast<float>(pixels) <= boxHeight)
            return size;
    }
    // Reached when no tried size fits, or when exact is already below least.
    fit.size = std::max(least, 1.0f);
    return fit.size;
}

LabelImage LabelRenderer::Build(const std::vector<TextRun>& runs, int pixelSize, int wrapWidth,
                                TextAnchor alignment, float lineSpacing) {
    Layout layout = Cut(runs, pixelSize, wrapWidth, lineSpacing);
    if (layout.lines.empty()) return {};
    const auto& fonts = layout.fonts;
    const auto& lines = layout.lines;
    const auto& widths = layout.widths;
    const int skip = layout.skip;
    const int height = layout.height;
    // The texture holds the ink's block only; where it sits in the box is its left offset.
    int widest = *std::max_element(widths.begin(), widths.end());
    int width = widest;
    if (width <= 0 || height <= 0) return {};
    int slot = HorizontalSlot(alignment);
    // A block 120 wide in a box of 200 sits at 40 when centred and at 80 when right-aligned.
    int left = wrapWidth <= 0 || slot == 0 ? 0 : slot == 1 ? (wrapWidth - widest) / 2 : wrapWidth - widest;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return {};
    SDL_FillRect(canvas, nullptr, 0);
    for (size_t li = 0; li < lines.size(); ++li) {
        int x = slot == 0 ? 0 : slot == 1 ? (width - widths[li]) / 2 : width - widths[li];
        int y = static_cast<int>(li) * skip;
        auto& line = lines[li];
        for (size_t i = 0; i < line.size();) {
            size_t j = i;
            std::string segment;
            int segmentWidth = 0;
            // Neighbouring glyphs of one run share a font and colour, so they are drawn as one
            // string.
            while (j < line.size() && line[j].run == line[i].run) {
                segment += line[j].text;
                segmentWidth += line[j].advance;
                ++j;
            }
            const TextRun& run = runs[line[i].run];
            if (SDL_Surface* s =
                    TTF_RenderUTF8_Blended(fonts[line[i].run], segment.c_str(), ToSdl(run.color))) {
                // Copies colour and alpha as they are. Blending onto the clear canvas would darken
                // soft edges here, and drawing the texture would then apply their alpha again.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_Rect at{x, y, s->w, s->h};
                SDL_BlitSurface(s, nullptr, canvas, &at);
                SDL_FreeSurface(s);
            }
            // Moves by the advances Cut summed, not by the surface's width, so the line keeps the
            // width it was aligned with.
            x += segmentWidth;
            i = j;
        }
    }
    LabelImage image;
    image.texture = SDL_CreateTextureFromSurface(_renderer, canvas);
    image.width = width;
    image.height = height;
    image.left = left;
    SDL_FreeSurface(canvas);
    if (image.texture) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    TextureStamp::Mark(image.texture);
    return image;
}

} // namespace Okavel
