/*
 * Empties SDL's event queue in one call and passes each event on to the static Input functions.
 * Pointer positions are scaled and flipped on the way, and keys go through KeyOf, where None means
 * the key is ignored. Closing and picture loss are reported back to the caller instead.
 */
#include "platform/desktop/WindowInput.h"

#include "platform/ui/Input.h"

#include <SDL.h>

#include <algorithm>

namespace Okavel {

namespace {
// The Android back button arrives as SDLK_AC_BACK and acts as Escape.
KeyCode KeyOf(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    default:
        return KeyCode::None;
    }
}

bool LosesPicture(Uint8 windowEvent) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        return true;
    default:
        return false;
    }
}
} // namespace

bool WindowInput::Pump(int windowWidth, int windowHeight, int outputWidth, int outputHeight, bool* pictureLost) {
    // A window size of 0 counts as 1 to keep the division defined.
    float sx = static_cast<float>(outputWidth) / static_cast<float>(std::max(windowWidth, 1));
    float sy = static_cast<float>(outputHeight) / static_cast<float>(std::max(windowHeight, 1));
    // With an 800 x 600 window on a 1600 x 1200 surface, (100, 50) becomes (200, 1100).
    auto point = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * sx,
                       static_cast<float>(outputHeight) - static_cast<float>(y) * sy};
    };
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // The loop goes on after a quit, so events queued behind it are still delivered.
            open = false;
            break;
        case SDL_WINDOWEVENT:
            // Set to true here but never to false; the caller clears it before the call.
            if (pictureLost && LosesPicture(e.window.event)) *pictureLost = true;
            break;
        case SDL_MOUSEMOTION:
            Input::MovePointer(point(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) Input::PressPointer(point(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) Input::ReleasePointer(point(e.button.x, e.button.y));
            break;
        case SDL_KEYDOWN: {
            KeyCode key = KeyOf(e.key.keysym.sym);
            // Held Backspace repeats, as editing expects; other keys fire once.
            if (key != KeyCode::None && (!e.key.repeat || key == KeyCode::Backspace)) Input::PressKey(key);
            break;
        }
        case SDL_TEXTINPUT:
            // Typed characters come as text events, separate from key presses, so the keyboard
            // layout is already applied.
            Input::TypeText(e.text.text);
            break;
        case SDL_KEYUP:
            // Keys that KeyOf does not know are skipped on release just as on press.
            if (KeyOf(e.key.keysym.sym) != KeyCode::None) Input::ReleaseKey(KeyOf(e.key.keysym.sym));
            break;
        default:
            break;
        }
    }
    return open;
}

} // namespace Okavel
