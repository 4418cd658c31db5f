#include "platform/ui/EventSystem.h"
#include "platform/core/ProcessState.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiTree.h"

#include <vector>

namespace Okavel {

namespace {
struct State {
    const Engine* engine = nullptr;
    long long frame = -1;
    Ref<GameObject> pressed;
    Ref<GameObject> dragged;
    Vector2 pressPosition;
    Vector2 lastPosition;
};
State& TheState() {
    static State s;
    return s;
}

std::vector<PointerHandler*> HandlersOn(GameObject* o) {
    std::vector<PointerHandler*> out;
    for (auto& c : o->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled() && !c->IsDestroying())
            out.push_back(h);
    return out;
}

// The nearest object at or above the hit that listens to the pointer.
GameObject* HandlerObject(GameObject* from, bool drags) {
    for (GameObject* o = from; o; o = o->parent())
        for (auto* h : HandlersOn(o))
            if (!drags || h->HandlesDrag()) return o;
    return nullptr;
}

template <class F> void Tell(GameObject* o, F call) {
    if (!o) return;
    for (auto* h : HandlersOn(o))
        call(*h);
}

// An open list takes the press: an option is chosen, anywhere else closes it.
bool PressOpenDropdowns(Vector2 screen) {
    bool anyOpen = false;
    auto canvases = Canvas::RootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        auto list = UiTree::Collect(*it);
        for (auto* d : list.openDropdowns) {
            anyOpen = true;
            int option = d->OptionAt((*it)->ScreenToWorld(screen));
            if (option >= 0) {
                d->ChooseOption(option);
                return true;
            }
        }
    }
    if (!anyOpen) return false;
    for (auto* c : canvases)
        for (auto* d : UiTree::Collect(c).openDropdowns)
            d->Hide();
    return true;
}
} // namespace

UiRaycastResult EventSystem::Raycast(Vector2 screen) {
    auto canvases = Canvas::RootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        Vector2 world = canvas->ScreenToWorld(screen);
        auto list = UiTree::Collect(canvas);
        for (auto item = list.items.rbegin(); item != list.items.rend(); ++item) {
            Graphic* g = item->graphic;
            if (!g->raycastTarget) continue;
            if (item->clipped && !item->clip.Contains(world)) continue;
            RectTransform* rt = g->rectTransform();
            if (!rt || !rt->ContainsWorldPoint(world)) continue;
            if (!CanvasGroup::RaycastsAllowedAt(g->gameObject())) continue;
            return {g, canvas, world};
        }
    }
    return {};
}

bool EventSystem::IsPointerOverGameObject() {
    return static_cast<bool>(Raycast(Input::mousePosition().xy()));
}

void EventSystem::Reset() {
    TheState() = State{};
}

void EventSystem::ProcessFrame() {
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    State& s = TheState();
    if (s.engine == &engine && s.frame == engine.frameCount()) return;
    if (s.engine != &engine) s = State{};
    s.engine = &engine;
    s.frame = engine.frameCount();
    Canvas::RefreshAll();

    Vector2 pos = Input::mousePosition().xy();
    if (Input::GetMouseButtonDown(0)) {
        s.pressPosition = s.lastPosition = pos;
        s.pressed = nullptr;
        s.dragged = nullptr;
        if (!PressOpenDropdowns(pos)) {
            if (auto hit = Raycast(pos)) {
                s.pressed = HandlerObject(hit.graphic->gameObject(), false);
                s.dragged = HandlerObject(hit.graphic->gameObject(), true);
            }
            PointerEventData e{pos, pos, {}};
            Tell(s.pressed.Get(), [&](PointerHandler& h) { h.OnPointerDown(e); });
        }
    }
    if (Input::GetMouseButton(0) && s.dragged && pos != s.lastPosition) {
        PointerEventData e{pos, s.pressPosition, pos - s.lastPosition};
        Tell(s.dragged.Get(), [&](PointerHandler& h) { h.OnDrag(e); });
    }
    s.lastPosition = pos;
    if (Input::GetMouseButtonUp(0)) {
        PointerEventData e{pos, s.pressPosition, {}};
        GameObject* pressed = s.pressed.Get();
        Tell(pressed, [&](PointerHandler& h) { h.OnPointerUp(e); });
        if (pressed) {
            auto hit = Raycast(pos);
            if (hit && HandlerObject(hit.graphic->gameObject(), false) == pressed)
                Tell(pressed, [&](PointerHandler& h) { h.OnPointerClick(e); });
        }
        s.pressed = nullptr;
        s.dragged = nullptr;
    }
}

namespace {
[[maybe_unused]] const bool eventSystemReset =
    ProcessState::AddReset(ProcessState::Stage::Core, "event system", [] { EventSystem::Reset(); });
} // namespace

} // namespace Okavel
