#pragma once
// The missions screen: each mission button shows its lock, its completion
// mark, its stars earned out of stars possible and a three-star rating. The
// buttons sit in groups that a group slider pages through.
#include "wordgame/game/GroupSlider.h"

#include "platform/core/Reflection.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <vector>

namespace Brightwell::Quorrel::Game {

class Missions : public Okavel::Component {
    OKAVEL_COMPONENT(Missions, Okavel::Component)
public:
    static inline Missions* instance = nullptr;
    // The group shown last, for the whole run.
    static inline int lastSelectedGroup = 0;

    bool enableLockFeature = true;
    bool createGroupsPointers = true;
    bool saveLastSelectedGroup = true;
    std::vector<std::shared_ptr<Okavel::Sprite>> starsOn;
    std::vector<std::shared_ptr<Okavel::Sprite>> starsOff;
    std::shared_ptr<Okavel::Sprite> completedSpriteOn;
    std::shared_ptr<Okavel::Sprite> completedSpriteOff;
    Okavel::Ref<Okavel::GameObject> pointerPrefab;
    Okavel::Ref<Okavel::GameObject> pointersParent;
    Okavel::Ref<GroupSlider> groupSlider;

    void OnChangeGroup(int currentGroup);

    static void Describe(Okavel::TypeBuilder<Missions>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace Brightwell::Quorrel::Game
