#include "wordgame/game/Missions.h"

#include "wordgame/game/GroupPointer.h"

#include "wordgame/game/MissionButton.h"
#include "wordgame/game/MissionsManager.h"
#include "wordgame/utility/DataManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <fmt/format.h>

namespace Brightwell::Quorrel::Game {

OKAVEL_REGISTER(Missions)

void Missions::Describe(Okavel::TypeBuilder<Missions>& t) {
    t.Field("enableLockFeature", &Missions::enableLockFeature);
    t.Field("createGroupsPointers", &Missions::createGroupsPointers);
    t.Field("saveLastSelectedGroup", &Missions::saveLastSelectedGroup);
    t.Field("starsOn", &Missions::starsOn);
    t.Field("starsOff", &Missions::starsOff);
    t.Field("completedSpriteOn", &Missions::completedSpriteOn);
    t.Field("completedSpriteOff", &Missions::completedSpriteOff);
    t.Field("pointerPrefab", &Missions::pointerPrefab);
    t.Field("pointersParent", &Missions::pointersParent);
    t.Field("groupSlider", &Missions::groupSlider);
    t.Operation("OnChangeGroup", &Missions::OnChangeGroup);
}

void Missions::Awake() {
    if (!instance) instance = this;
}

void Missions::OnDestroy() {
    if (instance == this) instance = nullptr;
}

namespace {

Okavel::GameObject* Child(Okavel::GameObject* o, const char* path) {
    Okavel::Transform* t = o->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

void SetSprite(Okavel::GameObject* o, const std::shared_ptr<Okavel::Sprite>& sprite) {
    if (auto* image = o ? o->GetComponent<Okavel::Image>() : nullptr) image->sprite = sprite;
}

std::shared_ptr<Okavel::Sprite> At(const std::vector<std::shared_ptr<Okavel::Sprite>>& sprites, size_t k) {
    return k < sprites.size() ? sprites[k] : nullptr;
}

} // namespace

void Missions::Start() {
    auto* catalogue = MissionsManager::instance;
    auto* data = Utility::DataManager::instance;
    if (!catalogue || !data) return;

    std::vector<MissionButton*> buttons;
    for (const auto& o : gameObject()->engine().objects())
        if (!o->IsDestroying())
            if (auto* b = o->GetComponent<MissionButton>()) buttons.push_back(b);
    if (buttons.size() > catalogue->missions.size()) {
        Okavel::Log::Error(
            "Number of missions in the <b>Missions</b> scene is different than MissionsManager");
        gameObject()->SetActive(false);
        return;
    }

    const auto& records = data->finalizedMissionsData;
    for (size_t g = 0; g < records.size(); ++g) {
        const auto& record = records[g];
        if (!record) continue;
        MissionButton* button = nullptr;
        for (auto* b : buttons)
            if (b->ID == record->ID) button = b;
        if (!button) continue;
        Okavel::GameObject* o = button->gameObject();

        Okavel::GameObject* lock = Child(o, "Lock");
        Okavel::GameObject* play = Child(o, "PlayButton");
        if (enableLockFeature && record->isLocked) {
            if (lock) lock->SetActive(true);
            if (play) play->SetActive(false);
        } else if (lock) {
            lock->SetActive(false);
        }

        const Mission* mission = catalogue->GetMissionByID(record->ID);
        const int s = mission ? mission->GetStarsCount() : 0;
        const int n = mission ? static_cast<int>(mission->levels.size()) : 0;
        SetSprite(Child(o, "Completed"), n > 0 && s == 3 * n ? completedSpriteOn : completedSpriteOff);
        if (Okavel::GameObject* score = Child(o, "Score/Text"))
            if (auto* text = score->GetComponent<Okavel::Text>()) text->text = fmt::format("{}/{}", s, 3 * n);

        const int rating = n > 0 ? static_cast<int>(std::floor(static_cast<double>(s) / (3.0 * n) * 3)) : 0;
        const char* stars[] = {"Rating/StarOne", "Rating/StarTwo", "Rating/StarThree"};
        for (size_t k = 0; k < 3; ++k) {
            const bool on = rating >= 1 && rating <= 3 && static_cast<int>(k) < rating;
            SetSprite(Child(o, stars[k]), on ? At(starsOn, k) : At(starsOff, k));
        }

        if (createGroupsPointers && o->transform()->parent() && pointerPrefab && pointersParent) {
            Okavel::GameObject* pointer = Okavel::Instantiate(pointerPrefab.Get(), pointersParent.Get());
            pointer->name = fmt::format("Pointer-{}", g);
            auto* dot = pointer->GetComponent<GroupPointer>();
            if (!dot) dot = pointer->AddComponent<GroupPointer>();
            dot->group = static_cast<int>(g);
            pointer->SetActive(true);
            if (groupSlider) groupSlider->pointers.emplace_back(pointer);
        }
    }

    if (groupSlider) {
        if (saveLastSelectedGroup) groupSlider->startGroup = lastSelectedGroup;
        groupSlider->onChangeGroup.AddListener([this](int group) { OnChangeGroup(group); });
        groupSlider->Init();
    }
}

void Missions::OnChangeGroup(int currentGroup) {
    if (saveLastSelectedGroup) lastSelectedGroup = currentGroup;
}

} // namespace Brightwell::Quorrel::Game
