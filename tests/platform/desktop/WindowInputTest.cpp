#include "platform/desktop/WindowInput.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace Okavel;

namespace {
void PushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}
void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}
} // namespace

TEST(WindowInput, WindowMouseAndKeysReachTheButtonsThroughTheInputLayer) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Input::Reset();
    EventSystem::Reset();
    Screen::SetSize(1600, 1200);
    {
        Engine engine;
        auto* canvasObject = engine.CreateObject("Canvas");
        canvasObject->ReplaceTransform<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        auto* buttonObject = engine.CreateObject("Button");
        auto* rt = buttonObject->ReplaceTransform<RectTransform>();
        buttonObject->SetParent(canvasObject, false);
        rt->SetSizeDelta({200, 100});
        rt->SetAnchoredPosition({-500, 500}); // drawing-surface pixels 200..400 across, 1050..1150 up
        buttonObject->AddComponent<Image>();
        int clicks = 0;
        buttonObject->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
        engine.Step(1.0 / 60);

        // A window of 800 x 600 points drawn at twice the density: point (150, 50)
        // from the top is pixel (300, 1100) from the bottom.
        PushButton(SDL_MOUSEBUTTONDOWN, 150, 50);
        PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
        EXPECT_TRUE(WindowInput::Pump(800, 600, 1600, 1200));
        EXPECT_EQ(Input::mousePosition(), (Vector3{300, 1100, 0}));
        engine.Step(1.0 / 60);
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
        PushButton(SDL_MOUSEBUTTONUP, 160, 60);
        PushKey(SDL_KEYUP, SDLK_ESCAPE);
        WindowInput::Pump(800, 600, 1600, 1200);
        engine.Step(1.0 / 60);
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        SDL_strlcpy(typed.text.text, "中a", sizeof(typed.text.text));
        SDL_PushEvent(&typed);
        WindowInput::Pump(800, 600, 1600, 1200);
        engine.Step(1.0 / 60);
        EXPECT_EQ(Input::inputString(), "中a");
        engine.Step(1.0 / 60);
        EXPECT_EQ(Input::inputString(), "");

        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_FALSE(WindowInput::Pump(800, 600, 1600, 1200));
    }
    Input::Reset();
    SDL_Quit();
}
