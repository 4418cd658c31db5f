#pragma once
// The switchboard of the word game's buttons and dialogs: scene changes,
// confirmations, the booster buttons and their renewal offers, the time-out
// and no-lives dialogs. One per scene; the dialogs are found by name when it
// is created and start hidden.
#include "wordgame/game/Booster.h"
#include "wordgame/game/Dialog.h"
#include "wordgame/game/GroupPointer.h"
#include "wordgame/game/Mission.h"

#include "platform/core/EventList.h"
#include "platform/core/Reflection.h"

#include <memory>
#include <string>

namespace Brightwell::Quorrel::Game {

class UIEvents : public Okavel::Component {
    OKAVEL_COMPONENT(UIEvents, Okavel::Component)
public:
    static inline UIEvents* instance = nullptr;

    Okavel::EventList<> rewardEvent;
    Okavel::Ref<Dialog> resetGameConfirmDialog;
    Okavel::Ref<Dialog> playConfirmDialog;
    Okavel::Ref<Dialog> exitConfirmDialog;
    Okavel::Ref<Dialog> leaveConfirmDialog;
    Okavel::Ref<Dialog> noTimeDialog;
    Okavel::Ref<Dialog> noLivesDialog;
    Okavel::Ref<Dialog> howToPlaysDialog;
    Okavel::Ref<Dialog> renewBoosterDialog;
    Okavel::Ref<Okavel::GameObject> sparkles;
    // The levels screen's target template and outline, for the play confirmation.
    Okavel::Ref<Okavel::GameObject> levelTargetPrefab;
    std::string levelTargetOutline;

    // Scene changes.
    void LoadMainScene() { LoadSceneWithClick("Main"); }
    void LoadSettingsScene() { LoadSceneWithClick("Settings"); }
    void LoadMissionsScene() { LoadSceneWithClick("Missions"); }
    void LoadLevelsScene() { LoadSceneWithClick("Levels"); }
    void LoadGameScene() { LoadSceneWithClick("Game"); }
    void LoadHowToPlayScene() { LoadSceneWithClick("HowToPlay"); }
    void LoadAboutScene() { LoadSceneWithClick("About"); }

    // Confirmations.
    void ShowResetGameConfirmDialog();
    // Confirmation buttons hand over themselves; the choice is the button's name.
    void ResetGameConfirmDialogEvent(Okavel::Ref<Okavel::GameObject> button);
    void ShowExitConfirmDialog();
    void ExitConfirmDialogEvent(Okavel::Ref<Okavel::GameObject> button);
    void LeaveButtonEvent();
    void ResumeGameButtonEvent();

    // Missions and levels.
    void MissionButtonEvent(const Mission* mission);
    void PointerButtonEvent(Okavel::Ref<GroupPointer> pointer);
    void ShowPlayConfirmDialog(const Mission::Level* level);
    void ShowPlayConfirmDialogForLevel(int levelID);

    // Game screen buttons.
    void GameNextButtonEvent();
    void GameBackButtonEvent();
    void GameRefreshButtonEvent();
    void WinDialogNextButtonEvent();
    void ShowHowToPlayDialog();
    void RateUsButtonEvent(std::string appID);
    void OpenLink(std::string link);

    // Boosters. Buttons pass the booster they stand for; a reference to one
    // already destroyed reads as none and does nothing.
    void TimeIncBoosterClick(Okavel::Ref<Booster> booster);
    void LivesIncBoosterEvent(Okavel::Ref<Booster> booster);
    void HelpBoosterClick(Okavel::Ref<Booster> booster);
    void ShowRenewBoosterDialog(Booster* booster, const std::shared_ptr<Okavel::Sprite>& picture);
    void RenewBooster(Booster* booster);
    void ShowTimeOutDialog();
    void NoTimeDialogYesButtonEvent();
    void ShowNoLivesDialog();
    void NoLivesDialogYesButtonEvent(Okavel::Ref<Booster> booster);

    static void Describe(Okavel::TypeBuilder<UIEvents>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadSceneWithClick(const std::string& scene);
    Okavel::Ref<Dialog> FindDialog(const std::string& name);
    static void SetYesButtonInteractable(Dialog* dialog, bool interactable);
    bool IsLastLevel() const;
    std::shared_ptr<Okavel::Sprite> BoosterPicture(size_t index) const;
};

} // namespace Brightwell::Quorrel::Game
