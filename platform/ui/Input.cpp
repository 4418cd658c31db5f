#include "platform/ui/Input.h"
#include "platform/core/ProcessState.h"

#include "platform/core/Engine.h"

#include <map>

namespace Okavel {

namespace {
struct ButtonState {
    bool held = false;
    long long downFrame = -1;
    long long upFrame = -1;
};
struct State {
    Vector2 pointer;
    ButtonState primary;
    std::map<KeyCode, ButtonState> keys;
    std::string typed;
    long long typedFrame = -1;
};
State& TheState() {
    static State s;
    return s;
}
long long CurrentFrame() {
    return Engine::HasCurrent() ? Engine::Current().frameCount() : 0;
}
// Events arriving between frames belong to the frame about to run.
long long NextFrame() {
    return CurrentFrame() + 1;
}

void Press(ButtonState& b) {
    // A repeated press (a held key) counts as down again.
    b.held = true;
    b.downFrame = NextFrame();
}
void Release(ButtonState& b) {
    if (!b.held) return;
    b.held = false;
    b.upFrame = NextFrame();
}
} // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && TheState().primary.downFrame == CurrentFrame();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && TheState().primary.upFrame == CurrentFrame();
}
bool Input::GetMouseButton(int button) {
    // A press and release within one frame still counts as held for that frame.
    auto& p = TheState().primary;
    return button == 0 && (p.held || p.upFrame == CurrentFrame());
}
Vector3 Input::mousePosition() {
    return Vector3{TheState().pointer.x, TheState().pointer.y, 0};
}
int Input::touchCount() {
    return GetMouseButton(0) ? 1 : 0;
}

bool Input::GetKeyDown(KeyCode key) {
    auto& k = TheState().keys;
    auto it = k.find(key);
    return it != k.end() && it->second.downFrame == CurrentFrame();
}
bool Input::GetKeyUp(KeyCode key) {
    auto& k = TheState().keys;
    auto it = k.find(key);
    return it != k.end() && it->second.upFrame == CurrentFrame();
}
bool Input::GetKey(KeyCode key) {
    auto& k = TheState().keys;
    auto it = k.find(key);
    return it != k.end() && (it->second.held || it->second.upFrame == CurrentFrame());
}

void Input::MovePointer(Vector2 screen) {
    TheState().pointer = screen;
}
void Input::PressPointer(Vector2 screen) {
    TheState().pointer = screen;
    Press(TheState().primary);
}
void Input::ReleasePointer(Vector2 screen) {
    TheState().pointer = screen;
    Release(TheState().primary);
}
void Input::PressKey(KeyCode key) {
    Press(TheState().keys[key]);
}
void Input::ReleaseKey(KeyCode key) {
    Release(TheState().keys[key]);
}
void Input::TypeText(const std::string& utf8) {
    auto& s = TheState();
    if (s.typedFrame != NextFrame()) s.typed.clear();
    s.typed += utf8;
    s.typedFrame = NextFrame();
}

std::string Input::inputString() {
    auto& s = TheState();
    return s.typedFrame == CurrentFrame() ? s.typed : std::string();
}

void Input::Reset() {
    TheState() = State{};
}

namespace {
[[maybe_unused]] const bool inputReset = ProcessState::AddReset(ProcessState::Stage::Core, "input", [] { Input::Reset(); });
} // namespace

} // namespace Okavel
