#pragma once
// A fresh engine with a screen of known size, and helpers that build layout
// rectangles the way scene code does.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <string>

namespace Okavel::Testing {

struct UiTest : ::testing::Test {
    ProcessState::Scope processState;
    Engine engine;
    UiTest() { Screen::SetSize(800, 600); }

    RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 sizeDelta, Vector2 anchored = {}) {
        auto* o = engine.CreateObject(name);
        auto* rt = o->ReplaceTransform<RectTransform>();
        if (parent) o->SetParent(parent, false);
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(anchored);
        return rt;
    }
    RectTransform* Centred(const std::string& name, GameObject* parent, Vector2 size, Vector2 anchored = {}) {
        return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, anchored);
    }
    // An overlay canvas of 800 x 600 units on the 800 x 600 screen.
    Canvas* OverlayCanvas(const std::string& name = "Canvas") {
        auto* rt = Centred(name, nullptr, {800, 600});
        return rt->gameObject()->AddComponent<Canvas>();
    }
    // Presses and releases between frames, as the window does.
    void Click(Vector2 at) {
        Input::PressPointer(at);
        engine.Step(1.0 / 60);
        Input::ReleasePointer(at);
        engine.Step(1.0 / 60);
    }
};

inline void ExpectNear(Vector2 got, Vector2 want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

} // namespace Okavel::Testing
