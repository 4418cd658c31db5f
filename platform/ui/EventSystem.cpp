#include "platform/ui/EventSystem.h"
#include "platform/core/ProcessState.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/UiTree.h"

#include <vector>

namespace Okavel {

namespace {
struct State {
    const Engine* engine = nullptr;
    long long frame = -1;
    Ref<GameObject> pressed;
    Ref<GameObject> dragged;
    Ref<GameObject> hovered;
    Ref<GameObject> selected;
    Vector2 pressPosition;
    Vector2 lastPosition;
    Vector2 hoverPosition;
    bool pointerSeen = false;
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

namespace {
UiRaycastResult HitCanvas(Canvas* canvas, Vector2 screen) {
    Vector2 world = canvas->ScreenToWorld(screen);
    auto list = UiTree::Collect(canvas);
    for (auto item = list.items.rbegin(); item != list.items.rend(); ++item) {
        Graphic* g = item->graphic;
        if (!g->raycastTarget) continue;
        if (item->clipped && !item->clip.Contains(world)) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt || !rt->ContainsWorldPoint(world)) continue;
        if (!CanvasGroup::RaycastsAllowedAt(g->gameObject())) continue;
        return {g, g->gameObject(), canvas, world};
    }
    return {};
}

bool Inside(const std::array<Vector3, 4>& c, Vector2 p) {
    // The sprite's quad, possibly rotated: p is on the inner side of every edge.
    float sign = 0;
    for (int i = 0; i < 4; ++i) {
        Vector3 a = c[i], b = c[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0) continue;
        if (sign == 0) sign = cross;
        if ((cross > 0) != (sign > 0)) return false;
    }
    return sign != 0;
}

UiRaycastResult HitSprite(SpriteRenderer* sprite, Vector2 screen) {
    Camera* camera = Camera::main();
    if (!camera || !HandlerObject(sprite->gameObject(), false)) return {};
    Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    if (!Inside(sprite->GetWorldCorners(), world.xy())) return {};
    return {nullptr, sprite->gameObject(), nullptr, world.xy()};
}
} // namespace

UiRaycastResult EventSystem::Raycast(Vector2 screen) {
    static std::vector<DrawEntry> order; // main thread only; keeps its memory
    DrawOrder::Collect(order);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        UiRaycastResult hit = it->canvas ? HitCanvas(it->canvas, screen) : HitSprite(it->sprite, screen);
        if (hit) return hit;
    }
    return {};
}

GameObject* EventSystem::currentSelectedGameObject() {
    return TheState().selected.Get();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    State& s = TheState();
    GameObject* before = s.selected.Get();
    if (before == object) return;
    s.selected = object;
    Tell(before, [](PointerHandler& h) { h.OnDeselect(); });
    Tell(object, [](PointerHandler& h) { h.OnSelect(); });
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
    // Hover is looked up when the pointer moves or presses, not every frame.
    bool moved = !s.pointerSeen || pos != s.hoverPosition || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0);
    s.pointerSeen = true;
    s.hoverPosition = pos;
    GameObject* over = s.hovered.Get();
    if (moved) {
        over = nullptr;
        if (auto hit = Raycast(pos)) over = HandlerObject(hit.gameObject, false);
    }
    if (over != s.hovered.Get()) {
        PointerEventData e{pos, pos, {}};
        GameObject* left = s.hovered.Get();
        s.hovered = over;
        Tell(left, [&](PointerHandler& h) { h.OnPointerExit(e); });
        Tell(over, [&](PointerHandler& h) { h.OnPointerEnter(e); });
    }
    if (Input::GetMouseButtonDown(0)) {
        s.pressPosition = s.lastPosition = pos;
        s.pressed = nullptr;
        s.dragged = nullptr;
        if (!PressOpenDropdowns(pos)) {
            if (auto hit = Raycast(pos)) {
                s.pressed = HandlerObject(hit.gameObject, false);
                s.dragged = HandlerObject(hit.gameObject, true);
            }
            SetSelectedGameObject(s.pressed.Get());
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
            if (hit && HandlerObject(hit.gameObject, false) == pressed)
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
