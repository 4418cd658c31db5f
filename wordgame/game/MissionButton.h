#pragma once
// One mission's button on the missions screen. Its object is named
// "<word>-<mission number>" (Mission-3); the number is the mission it opens.
// Scenes name the component "Mission"; in code the catalogue record owns that name.
#include "platform/core/Reflection.h"

namespace Brightwell::Quorrel::Game {

class MissionButton : public Okavel::Component {
    OKAVEL_COMPONENT(MissionButton, Okavel::Component)
public:
    int ID = -1;

    // The mission number in an object name, or -1 when the name has no such form.
    static int IdFromName(const std::string& name);

    static void Describe(Okavel::TypeBuilder<MissionButton>& t);

protected:
    void OnEnable() override;

private:
    bool _listening = false;
};

} // namespace Brightwell::Quorrel::Game
