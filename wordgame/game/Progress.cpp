#include "wordgame/game/Progress.h"

#include "wordgame/game/MissionsManager.h"
#include "wordgame/utility/AudioSources.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneFile.h"
#include "platform/ui/Rigidbody2D.h"

namespace Brightwell::Quorrel::Game {

using Utility::AudioSources;

OKAVEL_REGISTER(Progress)

void Progress::Describe(Okavel::TypeBuilder<Progress>& t) {
    t.Field("fill", &Progress::fill);
    t.Field("levelStars", &Progress::levelStars);
    t.Field("starOn", &Progress::starOn);
    t.Field("starOff", &Progress::starOff);
    t.Field("droppedStarParent", &Progress::droppedStarParent);
    t.Event("onFinishCallBack", &Progress::onFinishCallBack);
    t.Operation("SetProgress", &Progress::SetProgress);
}

void Progress::Awake() {
    if (!instance) instance = this;
}

void Progress::Start() {
    if (droppedStarParent) return;
    if (Okavel::GameObject* top = Okavel::GameObject::Find("TopCanvas")) droppedStarParent = top->transform();
}

void Progress::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Progress::SetProgress(float t) {
    const Mission* mission =
        MissionsManager::instance ? MissionsManager::instance->GetSelectedMission() : nullptr;
    const float period = mission ? static_cast<float>(mission->starsTimePeriod) : 0;
    if (fill && period > 0) fill->SetFillAmount(1 - t / (4 * period));
    if (t > 0 && t <= period) {
        ShowStars(true, true, true);
        starsCount = 3;
    } else if (t > period && t <= 2 * period) {
        ShowStars(false, true, true);
        starsCount = 2;
        DropStar(0);
    } else if (t > 2 * period && t <= 4 * period) {
        ShowStars(false, false, true);
        starsCount = 1;
        DropStar(1);
    } else {
        ShowStars(false, false, false);
        starsCount = 0;
        DropStar(2);
        onFinishCallBack.Invoke();
    }
}

void Progress::ShowStars(bool one, bool two, bool three) {
    const bool on[3] = {one, two, three};
    for (size_t k = 0; k < levelStars.size() && k < 3; ++k)
        if (levelStars[k]) levelStars[k]->sprite = on[k] ? starOn : starOff;
}

void Progress::DropStar(int k) {
    if (dropedStar[static_cast<size_t>(k)]) return;
    dropedStar[static_cast<size_t>(k)] = true;
    if (static_cast<size_t>(k) >= levelStars.size() || !levelStars[static_cast<size_t>(k)]) return;
    Okavel::Image* star = levelStars[static_cast<size_t>(k)].Get();
    Okavel::GameObject* parent = droppedStarParent ? droppedStarParent->gameObject() : nullptr;
    Okavel::GameObject* copy = Okavel::Instantiate(star->gameObject(), nullptr);
    copy->name = "DroppedStar";
    const Okavel::Vector3 where = star->transform()->position();
    if (parent) copy->SetParent(parent, false);
    copy->transform()->SetPosition(where);
    copy->transform()->SetAsFirstSibling();
    if (auto* image = copy->GetComponent<Okavel::Image>()) image->sprite = starOn;
    auto* body = copy->AddComponent<Okavel::Rigidbody2D>();
    body->mass = 0.05f;
    body->gravityScale = 150;
    body->AddForce({8, 24}, Okavel::ForceMode2D::Impulse);
    body->AddTorque(360 * body->inertia, Okavel::ForceMode2D::Impulse);
    AudioSources::Safely<&AudioSources::PlayDropStarSFX>();
    Okavel::Destroy(copy, 3);
}

} // namespace Brightwell::Quorrel::Game
