#pragma once
// The picture behind the game screen, one per mission in the catalogue's
// order, so that each mission has a world of its own. A mission without a
// picture of its own keeps the one authored on the image.
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"

#include <memory>
#include <vector>

namespace Brightwell::Quorrel::Game {

class MissionBackground : public Okavel::Component {
    OKAVEL_COMPONENT(MissionBackground, Okavel::Component)
public:
    // This object's own image when not set.
    Okavel::Ref<Okavel::Image> image;
    std::vector<std::shared_ptr<Okavel::Sprite>> backgrounds;

    void ShowSelectedMission();

    static void Describe(Okavel::TypeBuilder<MissionBackground>& t);

protected:
    void Start() override;
};

} // namespace Brightwell::Quorrel::Game
