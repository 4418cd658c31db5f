#pragma once
// Pages through groups of buttons: the children of its object are the groups,
// one shown at a time, and the page dots (pointers) follow the shown one.
#include "platform/core/EventList.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Sprite.h"

#include <memory>

#include <vector>

namespace Brightwell::Quorrel::Game {

class GroupSlider : public Okavel::Component {
    OKAVEL_COMPONENT(GroupSlider, Okavel::Component)
public:
    int startGroup = 0;
    int currentGroup = 0;
    Okavel::Ref<Okavel::GameObject> nextButton;
    Okavel::Ref<Okavel::GameObject> previousButton;
    std::vector<Okavel::Ref<Okavel::GameObject>> pointers;
    std::shared_ptr<Okavel::Sprite> pointerOn;
    std::shared_ptr<Okavel::Sprite> pointerOff;
    Okavel::EventList<int> onChangeGroup;

    void Init();
    void NextGroup();
    void PreviousGroup();
    void ShowGroup(int group);
    int GroupCount() const;

    static void Describe(Okavel::TypeBuilder<GroupSlider>& t);
};

} // namespace Brightwell::Quorrel::Game
