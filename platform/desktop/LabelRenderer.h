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
    LabelImage Build(const std::vector<TextRun>& runs, int pixelSize, int wrapWidth, TextAnchor alignment,
                     float lineSpacing);
    int Advance(TTF_Font* font, const std::string& glyph);

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    std::unordered_map<Key, Entry, KeyHash> _cache;
    std::unordered_map<std::string, int> _advances;
};

} // namespace Okavel
