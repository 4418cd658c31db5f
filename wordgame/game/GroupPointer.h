#pragma once
// One page dot of the missions screen: the group it stands for, set when the
// screen makes the dot. A tap on it shows that group (UIEvents.PointerButtonEvent).
#include "platform/core/Reflection.h"

namespace Brightwell::Quorrel::Game {

class GroupPointer : public Okavel::Component {
    OKAVEL_COMPONENT(GroupPointer, Okavel::Component)
public:
    int group = -1; // none: a dot that belongs to no group does nothing

    static void Describe(Okavel::TypeBuilder<GroupPointer>& t);

protected:
    void OnEnable() override;

private:
    bool _listening = false;
};

} // namespace Brightwell::Quorrel::Game
