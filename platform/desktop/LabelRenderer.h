#pragma once
// Lays a label's coloured runs out in lines (wrapping at the width, between
// words where there are spaces and between characters where there are none, as
// Chinese needs) and renders them into one texture per label, kept while the
// label, its size and its width stay the same: a label costs nothing to lay
// out again until it changes. A label whose size is changing (growing in with
// its panel) is laid out at a few sizes on a coarse scale and drawn stretched
// in between, not laid out anew every frame; once its size holds still it is
// laid out at its exact size.
#include "platform/desktop/FontLibrary.h"
#include "platform/ui/Text.h"

#include <SDL.h>

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Okavel {

struct LabelRequest {
    const void* owner = nullptr; // the label's cache slot, with slot
    int slot = 0;
    const std::string* text = nullptr;
    std::array<float, 4> style{}; // whatever else changes the runs (colour, style, rich text)
    std::function<std::vector<TextRun>()> runs;
    float fontSize = 14; // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    // Above zero: the label shrinks, down to this size, until its lines fit the box's height.
    float leastFontSize = 0;
};

struct LabelImage {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int left = 0;    // from the box's left edge to the texture's, in laid-out pixels
    float scale = 1; // drawn at this multiple of its pixel size
};

class LabelRenderer {
public:
    LabelRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~LabelRenderer();
    LabelRenderer(const LabelRenderer&) = delete;
    LabelRenderer& operator=(const LabelRenderer&) = delete;

    // Lines are aligned horizontally inside the box's width. A shape label has
    // every run in white, for effects that tint it.
    LabelImage Render(const LabelRequest& request, float pixelSize, float boxWidth, bool shape);
    // The largest pixel size, from exact down to least, at which the label's
    // lines fit a box of that many pixels; remembered while text and box stay.
    float FittingSize(const LabelRequest& request, float exact, float boxWidth, float boxHeight, float least);
    // Drops labels not asked for since the last call.
    void EndFrame();

private:
    struct Key {
        const void* owner;
        int slot;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.owner) * 31 + static_cast<size_t>(k.slot);
        }
    };
    struct Entry {
        LabelImage image;
        std::string text;
        std::array<float, 4> style{};
        int pixelSize = 0, wrapWidth = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1;
        float lastExact = -1;
        bool used = true;
    };
    struct Glyph {
        std::string text; // one UTF-8 character
        int run;
        int advance;
    };
    // A label cut into lines at a pixel size: no lines when no font opens.
    struct Layout {
        std::vector<TTF_Font*> fonts;
        std::vector<std::vector<Glyph>> lines;
        std::vector<int> widths;
        int skip = 1, height = 0;
    };
    struct Fit {
        std::string text;
        float exact = 0, boxWidth = 0, boxHeight = 0, size = 0;
        bool used = true;
    };
    Layout Cut(const std::vector<TextRun>& runs, int pixelSize, int wrapWidth, float lineSpacing);
    LabelImage Build(const std::vector<TextRun>& runs, int pixelSize, int wrapWidth, TextAnchor alignment,
                     float lineSpacing);
    int Advance(TTF_Font* font, const std::string& glyph);

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    std::unordered_map<Key, Entry, KeyHash> _cache;
    std::unordered_map<std::string, int> _advances;
    std::unordered_map<const void*, Fit> _fits;
};

} // namespace Okavel
