/*
 * Awake keeps a single live copy, notes where the scene put the button and subscribes to scene
 * loads. ShowFor then runs once for the scene already active and again on each load, switching the
 * children and moving the button. OnDestroy ends the subscription.
 */
#include "app/home/HomeCorner.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <algorithm>

OKAVEL_REGISTER(HomeCorner)

void HomeCorner::Awake() {
    auto& engine = gameObject()->engine();
    // A nonzero _listener marks a copy that has already been through Awake. The newcomer leaves
    // before subscribing, so its own _listener stays 0 and OnDestroy has nothing to remove.
    for (auto& object : engine.objects()) {
        auto* other = object->GetComponent<HomeCorner>();
        if (other && other != this && !object->IsDestroying() && other->_listener != 0) {
            engine.Destroy(gameObject());
            return;
        }
    }
    engine.DontDestroyOnLoad(gameObject());
    // Read before ShowFor first moves the button; screens missing from placedOn get these values
    // back.
    if (button) {
        _corner = button->anchoredPosition();
        _cornerAnchor = button->anchorMin();
    }
    _listener =
        engine.AddSceneLoadedListener([this](const Okavel::SceneInfo& scene) { ShowFor(scene.name); });
    ShowFor(engine.ActiveScene().name);
}

void HomeCorner::OnDestroy() {
    if (_listener != 0) gameObject()->engine().RemoveSceneLoadedListener(_listener);
    _listener = 0;
}

void HomeCorner::ShowFor(const std::string& scene) {
    bool hidden = std::find(hiddenOn.begin(), hiddenOn.end(), scene) != hiddenOn.end();
    auto* transform = gameObject()->transform();
    for (int i = 0; i < transform->childCount(); ++i)
        transform->GetChild(i)->gameObject()->SetActive(!hidden);
    if (!button) return;
    auto place =
        std::find_if(placedOn.begin(), placedOn.end(), [&](const HomePlace& p) { return p.scene == scene; });
    const Okavel::Vector2 anchor = place != placedOn.end() ? place->anchor : _cornerAnchor;
    button->SetAnchorMin(anchor);
    button->SetAnchorMax(anchor);
    button->SetAnchoredPosition(place != placedOn.end() ? place->position : _corner);
}
