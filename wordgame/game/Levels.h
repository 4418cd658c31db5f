#pragma once
// The levels screen: the selected mission's levels a page at a time, each with
// its number, lock and stars, a mark on the level the learner has reached, and
// the mission's total score with a fill bar and three stars.
#include "wordgame/game/Level.h"
#include "wordgame/utility/MissionData.h"

#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace Brightwell::Quorrel::Game {

class Levels : public Okavel::Component {
    OKAVEL_COMPONENT(Levels, Okavel::Component)
public:
    static inline Levels* instance = nullptr;

    std::vector<Okavel::Ref<Level>> levels;
    Okavel::Ref<Okavel::Text> scoreText;
    Okavel::Ref<Okavel::Image> scoreFill;
    std::vector<Okavel::Ref<Okavel::Image>> scoreStars;
    std::shared_ptr<Okavel::Sprite> starOn, starOff, levelLocked, levelUnLocked;
    Okavel::Ref<Okavel::GameObject> levelBright;
    Okavel::Ref<Okavel::GameObject> youHere;
    Okavel::Ref<Okavel::Text> currentPageText;
    Okavel::Ref<Okavel::Button> prerviousButton;
    Okavel::Ref<Okavel::Button> nextButton;
    int currentPage = 1;
    int numberOfPages = 1;
    bool firstSceneLoad = false;
    std::shared_ptr<Utility::LevelData> lastReachedLevel;
    std::shared_ptr<Utility::MissionData> tempMissionData;
    Okavel::Ref<Okavel::GameObject> pointerPrefab;
    Okavel::Ref<Okavel::GameObject> targetPrefab;
    std::string targetOutLineMaterial;

    void Init();
    void SetupLevels(bool scaleUp);
    void NextPage();
    void PreviousPage();

    static void Describe(Okavel::TypeBuilder<Levels>& t);

protected:
    void Awake() override;
    void Start() override { Init(); }
    void OnDestroy() override;

private:
    Okavel::Routine ScalePass(std::string parameter, double delay);
    void ChangePage(int by);
};

} // namespace Brightwell::Quorrel::Game
