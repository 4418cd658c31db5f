#pragma once
// Pictures drawn turned (a wobbling letter, a leaning star, a tilted label),
// kept as ready copies at their size and angle, to half a degree, and drawn
// as straight copies from then on: SDL's software renderer turns a picture
// several times slower than it copies one, and a wobble comes back to the
// same angles every swing. A picture is kept once it is asked for a second
// time within a few seconds; copies not asked for that long are dropped, and
// the oldest go first past a memory budget.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace Okavel {

class TurnedCopies {
public:
    explicit TurnedCopies(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TurnedCopies();
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    struct Picture {
        SDL_Texture* texture = nullptr; // null: draw it directly this time
        int width = 0, height = 0;      // the turned picture's box, centred where the picture's centre is
    };
    enum class Turn : std::uint8_t {
        Geometry, // as a turned quad is drawn directly: pictures
        Smooth,   // as a turned texture is copied directly, filtered: labels
    };
    // The part src of a texture, drawn width x height, turned clockwise by angle
    // degrees, tinted, the way the direct drawing would turn it.
    Picture Get(SDL_Texture* texture, const SDL_Rect& src, int width, int height, float angle, SDL_Color tint,
                Turn turn);
    void EndFrame();

private:
    struct Key {
        SDL_Texture* texture;
        std::uintptr_t stamp;
        int srcX, srcY, srcW, srcH, width, height, halfDegrees;
        Uint32 rgba;
        Turn turn;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Picture picture;
        long long lastUsed = 0;
        size_t bytes = 0;
    };
    Picture Make(const Key& key);
    void Drop(Entry& e);

    SDL_Renderer* _renderer;
    std::unordered_map<Key, Entry, KeyHash> _entries;
    long long _frame = 0;
    size_t _bytes = 0;
};

} // namespace Okavel
