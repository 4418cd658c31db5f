#pragma once
// The commands of one frame in drawing order, recorded by the draw context and
// played onto the renderer afterwards: all of them, or only those meeting one
// rectangle of the target, clipped to it. Commands that cannot change a pixel
// (under an empty clip, off the target) are not kept. The list keeps its
// memory from frame to frame.
#include "platform/desktop/DrawCommand.h"

#include <span>
#include <vector>

namespace Okavel {

class DrawList {
public:
    // Empties the list for a frame on a target of this size.
    void Begin(int width, int height);

    void Fill(const SDL_Rect& dst, SDL_Color color, SDL_BlendMode blend);
    void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color tint);
    void RotatedCopy(SDL_Texture* texture, const SDL_FRect& box, float angle, SDL_Color tint);
    void Geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                  SDL_BlendMode blend);
    // Null: no clip. An empty rectangle hides what follows.
    void SetClip(const SDL_Rect* clip);

    // Draws every command, or those meeting the region, clipped to it. An
    // underlay holding the picture of the first commands stands in for them.
    void Play(SDL_Renderer* renderer, const SDL_Rect* region = nullptr, SDL_Texture* underlay = nullptr,
              size_t underlayLayers = 0) const;
    // Draws the first commands whole.
    void PlayFirst(SDL_Renderer* renderer, size_t count) const;
    // Whether command i replaces every pixel of the target.
    bool ReplacesAll(size_t i) const;

    size_t size() const { return _commands.size(); }
    const DrawCommand& operator[](size_t i) const { return _commands[i]; }
    int width() const { return _width; }
    int height() const { return _height; }
    // Whether command i here draws exactly what command j of the other list does.
    bool Same(size_t i, const DrawList& other, size_t j) const;

private:
    void Push(DrawCommand& command);
    bool Replaces(const DrawCommand& c, const SDL_Rect& area) const;
    // The last command that replaces every pixel of the area: nothing before it shows there.
    size_t FirstShown(const SDL_Rect& area) const;
    void PlayRange(SDL_Renderer* renderer, const SDL_Rect* region, size_t begin, size_t end) const;

    std::vector<DrawCommand> _commands;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    int _width = 0, _height = 0;
    bool _clipped = false;
    SDL_Rect _clip{};
};

} // namespace Okavel
