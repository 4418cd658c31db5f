#pragma once
// Lays a label's coloured runs out in lines (wrapping at the width, between
// words where there are spaces and between characters where there are none, as
// Chinese needs) and renders them into one texture, kept while the label does
// not change.
#include "platform/desktop/FontLibrary.h"
#include "platform/ui/Text.h"

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace Okavel {

struct LabelImage {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

class LabelRenderer {
public:
    LabelRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~LabelRenderer();
    LabelRenderer(const LabelRenderer&) = delete;
    LabelRenderer& operator=(const LabelRenderer&) = delete;

    // Lines are aligned horizontally inside wrapWidth pixels.
    LabelImage Render(const std::vector<TextRun>& runs, int pixelSize, int wrapWidth, TextAnchor alignment,
                      float lineSpacing);
    // Drops labels not asked for since the last call.
    void EndFrame();

private:
    struct Entry {
        LabelImage image;
        bool used = true;
    };
    LabelImage Build(const std::vector<TextRun>& runs, int pixelSize, int wrapWidth, TextAnchor alignment,
                     float lineSpacing);
    int Advance(TTF_Font* font, const std::string& glyph);

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    std::unordered_map<std::string, Entry> _cache;
    std::unordered_map<std::string, int> _advances;
};

} // namespace Okavel
