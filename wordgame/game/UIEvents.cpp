#include "wordgame/game/UIEvents.h"

#include "wordgame/game/BlackArea.h"
#include "wordgame/game/GameManager.h"
#include "wordgame/game/GroupSlider.h"
#include "wordgame/game/Missions.h"
#include "wordgame/game/MissionsManager.h"
#include "wordgame/game/Timer.h"
#include "wordgame/utility/AdLayer.h"
#include "wordgame/utility/AudioSources.h"
#include "wordgame/utility/CommonUtil.h"
#include "wordgame/utility/DataManager.h"
#include "wordgame/utility/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace Brightwell::Quorrel::Game {

using AdPackage::AdLayer;
using Event = AdPackage::AdEvent::Event;
using Utility::AudioSources;
using Utility::CommonUtil;
using Utility::DataManager;

OKAVEL_REGISTER(UIEvents)

namespace {

void Click() {
    AudioSources::Safely<&AudioSources::PlayButtonClickSFX>();
}

Okavel::Text* TitleOf(Okavel::GameObject* dialog) {
    Okavel::Transform* title = dialog->transform()->Find("Title/Text");
    if (!title) title = dialog->transform()->Find("Title");
    return title ? title->gameObject()->GetComponent<Okavel::Text>() : nullptr;
}

} // namespace

void UIEvents::Describe(Okavel::TypeBuilder<UIEvents>& t) {
    t.Field("levelTargetPrefab", &UIEvents::levelTargetPrefab);
    t.Field("levelTargetOutline", &UIEvents::levelTargetOutline);
    t.Operation("LoadMainScene", &UIEvents::LoadMainScene);
    t.Operation("LoadSettingsScene", &UIEvents::LoadSettingsScene);
    t.Operation("LoadMissionsScene", &UIEvents::LoadMissionsScene);
    t.Operation("LoadLevelsScene", &UIEvents::LoadLevelsScene);
    t.Operation("LoadGameScene", &UIEvents::LoadGameScene);
    t.Operation("LoadHowToPlayScene", &UIEvents::LoadHowToPlayScene);
    t.Operation("LoadAboutScene", &UIEvents::LoadAboutScene);
    t.Operation("ShowResetGameConfirmDialog", &UIEvents::ShowResetGameConfirmDialog);
    t.Operation("ResetGameConfirmDialogEvent", &UIEvents::ResetGameConfirmDialogEvent);
    t.Operation("ShowExitConfirmDialog", &UIEvents::ShowExitConfirmDialog);
    t.Operation("ExitConfirmDialogEvent", &UIEvents::ExitConfirmDialogEvent);
    t.Operation("LeaveButtonEvent", &UIEvents::LeaveButtonEvent);
    t.Operation("ResumeGameButtonEvent", &UIEvents::ResumeGameButtonEvent);
    t.Operation("ShowPlayConfirmDialogForLevel", &UIEvents::ShowPlayConfirmDialogForLevel);
    t.Operation("GameNextButtonEvent", &UIEvents::GameNextButtonEvent);
    t.Operation("GameBackButtonEvent", &UIEvents::GameBackButtonEvent);
    t.Operation("GameRefreshButtonEvent", &UIEvents::GameRefreshButtonEvent);
    t.Operation("WinDialogNextButtonEvent", &UIEvents::WinDialogNextButtonEvent);
    t.Operation("ShowHowToPlayDialog", &UIEvents::ShowHowToPlayDialog);
    t.Operation("RateUsButtonEvent", &UIEvents::RateUsButtonEvent);
    t.Operation("OpenLink", &UIEvents::OpenLink);
    t.Operation("ShowTimeOutDialog", &UIEvents::ShowTimeOutDialog);
    t.Operation("TimeIncBoosterClick", &UIEvents::TimeIncBoosterClick);
    t.Operation("LivesIncBoosterEvent", &UIEvents::LivesIncBoosterEvent);
    t.Operation("HelpBoosterClick", &UIEvents::HelpBoosterClick);
    t.Operation("NoTimeDialogYesButtonEvent", &UIEvents::NoTimeDialogYesButtonEvent);
    t.Operation("ShowNoLivesDialog", &UIEvents::ShowNoLivesDialog);
    t.Operation("NoLivesDialogYesButtonEvent", &UIEvents::NoLivesDialogYesButtonEvent);
    t.Operation("PointerButtonEvent", &UIEvents::PointerButtonEvent);
}

Okavel::Ref<Dialog> UIEvents::FindDialog(const std::string& name) {
    Okavel::GameObject* object = gameObject()->engine().Find(name);
    if (!object) return nullptr;
    Dialog* dialog = object->GetComponent<Dialog>();
    object->SetActive(false);
    return dialog;
}

void UIEvents::Awake() {
    if (!instance) instance = this;
    resetGameConfirmDialog = FindDialog("ResetGameConfirmDialog");
    playConfirmDialog = FindDialog("PlayConfirmDialog");
    exitConfirmDialog = FindDialog("ExitConfirmDialog");
    leaveConfirmDialog = FindDialog("LeaveConfirmDialog");
    noTimeDialog = FindDialog("NoTimeDialog");
    noLivesDialog = FindDialog("NoLivesDialog");
    howToPlaysDialog = FindDialog("HowToPlayDialog");
    renewBoosterDialog = FindDialog("RenewBoosterDialog");
    sparkles = gameObject()->engine().Find("Sparkles");
}

void UIEvents::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIEvents::LoadSceneWithClick(const std::string& scene) {
    Click();
    Utility::SceneLoader::Load(scene);
}

// ---- confirmations -----------------------------------------------------------

void UIEvents::ShowResetGameConfirmDialog() {
    Click();
    AdLayer::RaiseEvent(Event::ON_SHOW_RESET_GAME_DIALOG);
    if (resetGameConfirmDialog) resetGameConfirmDialog->Show(true);
}

void UIEvents::ResetGameConfirmDialogEvent(Okavel::Ref<Okavel::GameObject> button) {
    if (!button) return;
    Click();
    const std::string buttonName = button->name;
    if (buttonName == "YesButton") {
        Okavel::Log::Info("Reset Game Confirm Dialog : Yes button clicked");
        if (DataManager::instance) DataManager::instance->ResetGameData();
    } else if (buttonName == "NoButton") {
        Okavel::Log::Info("Reset Game Confirm Dialog : No button clicked");
    }
    if (resetGameConfirmDialog) resetGameConfirmDialog->Hide(true);
}

void UIEvents::ShowExitConfirmDialog() {
    Click();
    AdLayer::RaiseEvent(Event::ON_SHOW_EXIT_DIALOG);
    if (exitConfirmDialog) exitConfirmDialog->Show(true);
    if (sparkles) sparkles->SetActive(false);
}

void UIEvents::ExitConfirmDialogEvent(Okavel::Ref<Okavel::GameObject> button) {
    if (!button) return;
    Click();
    const std::string buttonName = button->name;
    if (buttonName == "YesButton") {
        Okavel::Log::Info("Exit Confirm Dialog : Yes button clicked");
        gameObject()->engine().Quit();
        if (Okavel::Device::HasCurrent()) Okavel::Device::Current().Quit();
    } else if (buttonName == "NoButton") {
        Okavel::Log::Info("Exit Confirm Dialog : No button clicked");
    }
    if (exitConfirmDialog) exitConfirmDialog->Hide(true);
    if (sparkles) sparkles->SetActive(true);
}

void UIEvents::LeaveButtonEvent() {
    if (!GameManager::instance || !GameManager::instance->isRunning) return;
    Click();
    AdLayer::RaiseEvent(Event::ON_SHOW_PAUSE_DIALOG);
    GameManager::instance->Pause();
    if (leaveConfirmDialog) leaveConfirmDialog->Show(true);
}

void UIEvents::ResumeGameButtonEvent() {
    Click();
    if (leaveConfirmDialog) leaveConfirmDialog->Hide(true);
    if (GameManager::instance) GameManager::instance->Resume();
}

// ---- missions and levels -------------------------------------------------------

void UIEvents::MissionButtonEvent(const Mission* mission) {
    if (!mission) {
        Okavel::Log::Info("Mission event parameter is undefined");
        return;
    }
    Click();
    if (!MissionsManager::instance) return;
    MissionsManager::instance->selectedMissionID = mission->ID;
    const auto record =
        DataManager::instance
            ? DataManager::GetMissionDataById(mission->ID, DataManager::instance->finalizedMissionsData)
            : nullptr;
    const bool locking = !Missions::instance || Missions::instance->enableLockFeature;
    if (!locking || !record || !record->isLocked) LoadLevelsScene();
}

void UIEvents::PointerButtonEvent(Okavel::Ref<GroupPointer> pointer) {
    Click();
    if (!pointer || pointer->group < 0 || !Missions::instance || !Missions::instance->groupSlider) return;
    Missions::instance->groupSlider->ShowGroup(pointer->group);
}

void UIEvents::ShowPlayConfirmDialogForLevel(int levelID) {
    Mission* mission = MissionsManager::instance ? MissionsManager::instance->GetSelectedMission() : nullptr;
    if (!mission || levelID < 1 || levelID > static_cast<int>(mission->levels.size())) {
        Click();
        Okavel::Log::Warning(fmt::format("Level {} is not defined in selected Mission", levelID));
        return;
    }
    ShowPlayConfirmDialog(&mission->levels[static_cast<size_t>(levelID) - 1]);
}

void UIEvents::ShowPlayConfirmDialog(const Mission::Level* level) {
    Click();
    Mission* mission = MissionsManager::instance ? MissionsManager::instance->GetSelectedMission() : nullptr;
    const int id = level ? level->ID : -1;
    if (!mission || id < 1 || id > static_cast<int>(mission->levels.size())) {
        Okavel::Log::Warning(fmt::format("Level {} is not defined in selected Mission", id));
        return;
    }
    MissionsManager::instance->selectedLevelID = id;
    if (!playConfirmDialog) return;
    Okavel::GameObject* dialog = playConfirmDialog->gameObject();
    if (Okavel::Text* title = TitleOf(dialog)) title->text = "LEVEL " + CommonUtil::IntToString(id);
    dialog->transform()->localScale = Okavel::Vector3::One();
    if (Okavel::Transform* targets = dialog->transform()->Find("Targets"))
        CommonUtil::CreateTargets(targets, levelTargetPrefab.Get(), levelTargetOutline);
    if (Okavel::Transform* stars = dialog->transform()->Find("Stars")) {
        const auto record =
            DataManager::instance
                ? DataManager::GetMissionDataById(mission->ID, DataManager::instance->finalizedMissionsData)
                : nullptr;
        const auto levelRecord = record ? record->GetLevelDataById(id) : nullptr;
        auto star = [stars](const char* name) {
            Okavel::Transform* t = stars->Find(name);
            return t ? t->gameObject() : nullptr;
        };
        CommonUtil::SetStarsRating(levelRecord ? levelRecord->starsNumber : CommonUtil::StarsNumber::ZERO,
                                   star("StarOne"), star("StarTwo"), star("StarThree"));
    }
    AdLayer::RaiseEvent(Event::ON_SHOW_Play_CONFIRM_GAME_DIALOG);
    playConfirmDialog->Show(true);
}

// ---- game screen buttons ----------------------------------------------------------

bool UIEvents::IsLastLevel() const {
    auto* missions = MissionsManager::instance;
    Mission* mission = missions ? missions->GetSelectedMission() : nullptr;
    return mission && missions->selectedLevelID == static_cast<int>(mission->levels.size());
}

void UIEvents::GameNextButtonEvent() {
    if (IsLastLevel())
        LoadLevelsScene();
    else if (GameManager::instance)
        GameManager::instance->NextLevel();
}

void UIEvents::GameBackButtonEvent() {
    if (GameManager::instance) GameManager::instance->PreviousLevel();
}

void UIEvents::GameRefreshButtonEvent() {
    Click();
    if (GameManager::instance) GameManager::instance->RefreshGrid();
}

void UIEvents::WinDialogNextButtonEvent() {
    Click();
    if (IsLastLevel()) {
        LoadLevelsScene();
        return;
    }
    BlackArea::HideIfPresent();
    if (Okavel::GameObject* win = gameObject()->engine().Find("WinDialog")) win->SetActive(false);
    if (GameManager::instance) GameManager::instance->NextLevel();
}

void UIEvents::ShowHowToPlayDialog() {
    if (howToPlaysDialog) howToPlaysDialog->Show(true);
}

void UIEvents::RateUsButtonEvent(std::string appID) {
    Click();
    if (!Okavel::Device::HasCurrent()) return;
    // Only the characters of a package name reach the address.
    std::string safe;
    for (char c : appID)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_') safe += c;
    Okavel::Device::Current().OpenUrl("market://details?id=" + safe);
}

void UIEvents::OpenLink(std::string link) {
    Click();
    if (!link.empty() && Okavel::Device::HasCurrent()) Okavel::Device::Current().OpenUrl(link);
}

// ---- boosters -----------------------------------------------------------------------

std::shared_ptr<Okavel::Sprite> UIEvents::BoosterPicture(size_t index) const {
    auto* game = GameManager::instance;
    return game && index < game->boosterSprites.size() ? game->boosterSprites[index] : nullptr;
}

void UIEvents::TimeIncBoosterClick(Okavel::Ref<Booster> booster) {
    if (!booster) return;
    if (booster->GetValue() > 0) {
        // A booster that can give nothing back yet is kept; the locked sound says so.
        if (!Timer::instance || !Timer::instance->CanIncreaseTime()) {
            AudioSources::Safely<&AudioSources::PlayLockedSFX>();
            return;
        }
        booster->DecreaseValue();
        Timer::instance->IncreaseTime(2);
        AudioSources::Safely<&AudioSources::PlayIncreaseSFX>();
        return;
    }
    if (GameManager::instance) GameManager::instance->Pause();
    AudioSources::Safely<&AudioSources::PlayLockedSFX>();
    ShowRenewBoosterDialog(booster.Get(), BoosterPicture(0));
}

void UIEvents::LivesIncBoosterEvent(Okavel::Ref<Booster> booster) {
    if (!booster) return;
    auto* game = GameManager::instance;
    if (booster->GetValue() <= 0) {
        if (game) game->Pause();
        AudioSources::Safely<&AudioSources::PlayLockedSFX>();
        ShowRenewBoosterDialog(booster.Get(), BoosterPicture(1));
        return;
    }
    if (!game || game->currentLives >= game->totalLives) return;
    booster->DecreaseValue();
    ++game->currentLives;
    game->SetLivesFillValue(game->currentLives);
    AudioSources::Safely<&AudioSources::PlayIncreaseSFX>();
}

void UIEvents::HelpBoosterClick(Okavel::Ref<Booster> booster) {
    if (!booster) return;
    if (booster->GetValue() > 0) {
        // Spent only on a letter it can show.
        if (!GameManager::instance || !GameManager::instance->CanHelpUser()) {
            AudioSources::Safely<&AudioSources::PlayLockedSFX>();
            return;
        }
        booster->DecreaseValue();
        GameManager::instance->HelpUser();
        return;
    }
    if (GameManager::instance) GameManager::instance->Pause();
    AudioSources::Safely<&AudioSources::PlayLockedSFX>();
    ShowRenewBoosterDialog(booster.Get(), BoosterPicture(2));
}

void UIEvents::SetYesButtonInteractable(Dialog* dialog, bool interactable) {
    if (!dialog) return;
    if (Okavel::Transform* yes = dialog->transform()->Find("YesButton"))
        if (auto* button = yes->gameObject()->GetComponent<Okavel::Button>())
            button->interactable = interactable;
}

void UIEvents::ShowRenewBoosterDialog(Booster* booster, const std::shared_ptr<Okavel::Sprite>& picture) {
    if (GameManager::instance) GameManager::instance->Pause();
    if (!renewBoosterDialog) return;
    renewBoosterDialog->Show(false);
    Okavel::Transform* panel = renewBoosterDialog->transform();
    if (Okavel::Transform* image = panel->Find("Booster"))
        if (auto* graphic = image->gameObject()->GetComponent<Okavel::Image>()) graphic->sprite = picture;
    if (Okavel::Transform* yes = panel->Find("YesButton")) {
        if (auto* button = yes->gameObject()->GetComponent<Okavel::Button>()) {
            button->onClick.RemoveAllListeners();
            Okavel::Ref<Booster> target = booster;
            button->onClick.AddListener([this, target] { RenewBooster(target.Get()); });
        }
    }
}

void UIEvents::RenewBooster(Booster* booster) {
    if (GameManager::instance) GameManager::instance->Resume();
    if (renewBoosterDialog) renewBoosterDialog->Hide(false);
    SetYesButtonInteractable(renewBoosterDialog.Get(), false);
    Okavel::Ref<Booster> target = booster;
    Okavel::Ref<Dialog> dialog = renewBoosterDialog;
    rewardEvent.RemoveAllListeners();
    rewardEvent.AddListener([target] {
        if (target) target->ResetValue();
    });
    rewardEvent.AddListener([] { AudioSources::Safely<&AudioSources::PlayIncreaseSFX>(); });
    rewardEvent.AddListener([dialog] { SetYesButtonInteractable(dialog.Get(), true); });
    AdLayer::RaiseEvent(Event::ON_RENEW_BOOSTER, &rewardEvent, this);
}

void UIEvents::ShowTimeOutDialog() {
    AdLayer::RaiseEvent(Event::ON_SHOW_TIMEOUT_DIALOG);
    AudioSources::Safely<&AudioSources::PlayAWWSFX>();
    if (noTimeDialog) noTimeDialog->Show(false);
    Okavel::Log::Info("Show Timeout dialog");
}

void UIEvents::NoTimeDialogYesButtonEvent() {
    SetYesButtonInteractable(noTimeDialog.Get(), false);
    Okavel::Ref<Dialog> dialog = noTimeDialog;
    rewardEvent.RemoveAllListeners();
    rewardEvent.AddListener([] {
        if (Timer::instance) Timer::instance->IncreaseTime(2);
    });
    rewardEvent.AddListener([] {
        if (GameManager::instance) GameManager::instance->Resume();
    });
    rewardEvent.AddListener([dialog] { SetYesButtonInteractable(dialog.Get(), true); });
    rewardEvent.AddListener([dialog] {
        if (dialog) dialog->Hide(false);
    });
    AdLayer::RaiseEvent(Event::ON_RENEW_BOOSTER, &rewardEvent, this);
}

void UIEvents::ShowNoLivesDialog() {
    AudioSources::Safely<&AudioSources::PlayAWWSFX>();
    if (GameManager::instance) GameManager::instance->Pause();
    if (noLivesDialog) noLivesDialog->Show(false);
}

void UIEvents::NoLivesDialogYesButtonEvent(Okavel::Ref<Booster> booster) {
    if (!booster) return;
    if (booster->GetValue() > 0) {
        if (GameManager::instance) GameManager::instance->Resume();
        LivesIncBoosterEvent(booster);
        if (noLivesDialog) noLivesDialog->Hide(false);
        return;
    }
    SetYesButtonInteractable(noLivesDialog.Get(), false);
    Okavel::Ref<Booster> target = booster;
    Okavel::Ref<Dialog> dialog = noLivesDialog;
    rewardEvent.RemoveAllListeners();
    rewardEvent.AddListener([target] {
        if (target) target->ResetValue();
    });
    rewardEvent.AddListener([] {
        if (GameManager::instance) GameManager::instance->Resume();
    });
    rewardEvent.AddListener([this, target] { LivesIncBoosterEvent(target); });
    rewardEvent.AddListener([dialog] { SetYesButtonInteractable(dialog.Get(), true); });
    rewardEvent.AddListener([dialog] {
        if (dialog) dialog->Hide(false);
    });
    rewardEvent.AddListener([] { AudioSources::Safely<&AudioSources::PlayIncreaseSFX>(); });
    AdLayer::RaiseEvent(Event::ON_RENEW_BOOSTER, &rewardEvent, this);
}

} // namespace Brightwell::Quorrel::Game
