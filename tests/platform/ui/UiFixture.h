#pragma once
// A fresh engine with a screen of known size, and helpers that build layout
// rectangles the way scene code does.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
    // Opens a scene of the shipped samples as the program does, and runs its
    // first frame; loading it must log nothing.
    void OpenSample(const std::string& scene) {
        const char* source = std::getenv("OKAVEL_SOURCE_DIR");
        auto content = std::filesystem::path(source ? source : ".") / "content" / "samples";
        engine.SetContentRoot(content);
        Resources::SetRoot(content);
        MemoryLogSink sink;
        ASSERT_TRUE(engine.LoadSceneNow(scene));
        EXPECT_TRUE(sink.Entries().empty()) << sink.All();
        engine.Step(1.0 / 60);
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
