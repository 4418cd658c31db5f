#pragma once
// The star bar: the time played becomes the level's rating (three stars in
// the first star period, two in the second, one up to the time limit) and a
// gauge of the time left. Each star lost falls off the bar once.
#include "platform/core/EventList.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"

#include <array>
#include <memory>
#include <vector>

namespace Brightwell::Quorrel::Game {

class Progress : public Okavel::Component {
    OKAVEL_COMPONENT(Progress, Okavel::Component)
public:
    static inline Progress* instance = nullptr;

    Okavel::Ref<Okavel::Image> fill;
    std::vector<Okavel::Ref<Okavel::Image>> levelStars;
    std::shared_ptr<Okavel::Sprite> starOn;
    std::shared_ptr<Okavel::Sprite> starOff;
    std::array<bool, 3> dropedStar{};
    int starsCount = 3;
    Okavel::Ref<Okavel::Transform> droppedStarParent;
    Okavel::EventList<> onFinishCallBack;

    void SetProgress(float timeCounter);

    static void Describe(Okavel::TypeBuilder<Progress>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowStars(bool one, bool two, bool three);
    void DropStar(int k);
};

} // namespace Brightwell::Quorrel::Game
