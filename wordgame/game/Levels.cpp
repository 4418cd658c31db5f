/*
 * Fills a fixed set of level slots with one page of the selected mission's levels. Init fetches
 * the mission's progress record, draws the score and calls SetupLevels, which works out the pages
 * and fills each slot from the level and its record. Paging changes currentPage at once and runs
 * two timed passes over the slots: one shrinks them, the other refills them through SetupLevels
 * and grows them back. Init has to find the record first, since SetupLevels does nothing without
 * it.
 */
#include "wordgame/game/Levels.h"

#include "wordgame/game/MissionsManager.h"
#include "wordgame/game/UIEvents.h"
#include "wordgame/utility/AudioSources.h"
#include "wordgame/utility/Colors.h"
#include "wordgame/utility/DataManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <fmt/format.h>

namespace Brightwell::Quorrel::Game {

using Utility::Colors;
using Utility::DataManager;
using Utility::LevelData;

OKAVEL_REGISTER(Levels)

void Levels::Describe(Okavel::TypeBuilder<Levels>& t) {
    t.Field("levels", &Levels::levels);
    t.Field("scoreText", &Levels::scoreText);
    t.Field("scoreFill", &Levels::scoreFill);
    t.Field("scoreStars", &Levels::scoreStars);
    t.Field("starOn", &Levels::starOn);
    t.Field("starOff", &Levels::starOff);
    t.Field("levelLocked", &Levels::levelLocked);
    t.Field("levelUnLocked", &Levels::levelUnLocked);
    t.Field("levelBright", &Levels::levelBright);
    t.Field("youHere", &Levels::youHere);
    t.Field("currentPageText", &Levels::currentPageText);
    t.Field("prerviousButton", &Levels::prerviousButton);
    t.Field("nextButton", &Levels::nextButton);
    t.Field("currentPage", &Levels::currentPage);
    t.Field("pointerPrefab", &Levels::pointerPrefab);
    t.Field("targetPrefab", &Levels::targetPrefab);
    t.Field("targetOutLineMaterial", &Levels::targetOutLineMaterial);
    t.Operation("NextPage", &Levels::NextPage);
    t.Operation("PreviousPage", &Levels::PreviousPage);
}

void Levels::Awake() {
    // The first object to wake keeps the place; OnDestroy frees it only for that same object.
    if (!instance) instance = this;
}

void Levels::OnDestroy() {
    if (instance == this) instance = nullptr;
}

namespace {

void SetImage(Okavel::Image* image, const std::shared_ptr<Okavel::Sprite>& sprite) {
    if (image) image->sprite = sprite;
}

void SetInteractable(Okavel::Button* button, bool on) {
    if (button) button->interactable = on;
}

// Division rounded up: 25 levels on 12 slots give (25 + 11) / 12 = 3 pages. A divisor of zero or
// less gives 1.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 1;
}

} // namespace

void Levels::Init() {
    Mission* mission = MissionsManager::instance ? MissionsManager::instance->GetSelectedMission() : nullptr;
    if (!mission) {
        Okavel::Log::Error("There is no selected mission");
        return;
    }
    if (mission->levels.empty()) {
        Okavel::Log::Error("There are no Levels available");
        return;
    }
    tempMissionData =
        DataManager::instance
            ? DataManager::GetMissionDataById(mission->ID, DataManager::instance->finalizedMissionsData)
            : nullptr;
    if (!tempMissionData) {
        Okavel::Log::Error("Mission Data is null");
        return;
    }

    const int total = tempMissionData->GetStarsCount();
    if (scoreText) scoreText->text = std::to_string(total);
    const size_t records = tempMissionData->levelsData.size();
    // Each level can earn three stars, so 15 stars over 10 records fill 15 / 30 = 0.5. A mission
    // without records gives 0 instead of dividing by zero.
    const float fill = records ? static_cast<float>(total) / (3.0f * static_cast<float>(records)) : 0.0f;
    if (scoreFill) scoreFill->fillAmount = fill;
    // The limits are strict: a fill of 0.5 lights one star, anything above 0.6 lights two, and the
    // third needs every star of the mission.
    const int lit = fill >= 1 ? 3 : fill > 0.6f ? 2 : fill > 0.3f ? 1 : 0;
    for (size_t k = 0; k < scoreStars.size() && k < 3; ++k)
        SetImage(scoreStars[k].Get(), static_cast<int>(k) < lit ? starOn : starOff);

    SetupLevels(true);
}

// Refills the slots for currentPage and can be called again at any time. scaleUp triggers the grow
// animation on all the slots together; ScalePass passes false because it triggers them one by one.
void Levels::SetupLevels(bool scaleUp) {
    Mission* mission = MissionsManager::instance ? MissionsManager::instance->GetSelectedMission() : nullptr;
    if (!mission || !tempMissionData || levels.empty()) return;
    const int slots = static_cast<int>(levels.size());
    const int count = static_cast<int>(mission->levels.size());

    lastReachedLevel = tempMissionData->GetLastReachedLevel();
    numberOfPages = std::max(1, CeilDiv(count, slots));
    // The page holding the last reached level: with 12 slots, level 12 is on page 1 and level 13
    // on page 2. The clamp keeps it within the pages that exist.
    const int reachedPage =
        lastReachedLevel ? std::clamp(CeilDiv(lastReachedLevel->ID, slots), 1, numberOfPages) : 1;
    // Only the first fill jumps to the player's page; later calls must keep the page that was
    // turned to.
    if (!firstSceneLoad) {
        firstSceneLoad = true;
        if (lastReachedLevel) currentPage = reachedPage;
    }
    currentPage = std::clamp(currentPage, 1, numberOfPages);
    // The glow and the "you are here" marker belong to one slot, so they are hidden on pages
    // without that level.
    const bool markersShown = lastReachedLevel && currentPage == reachedPage;
    if (levelBright) levelBright->SetActive(markersShown);
    if (youHere) youHere->SetActive(markersShown);

    const bool testMode = MissionsManager::instance->testMode;
    for (int i = 0; i < slots; ++i) {
        Level* slot = levels[static_cast<size_t>(i)].Get();
        if (!slot) continue;
        slot->FindParts();
        // Level numbers start at 1: with 12 slots, slot 0 of page 2 gives 0 + 12 * 1 + 1 = 13.
        const int L = i + slots * (currentPage - 1) + 1;
        // The last page may have more slots than levels left; the spare ones are hidden, and line
        // up again when a fuller page is shown.
        if (L > count) {
            slot->gameObject()->SetActive(false);
            continue;
        }
        slot->ID = L;
        slot->gameObject()->SetActive(true);
        if (slot->numberText) slot->numberText->text = std::to_string(L);
        if (slot->button) {
            // Slots are reused from page to page; without this a tap would also open the levels
            // the slot stood for before.
            slot->button->onClick.RemoveAllListeners();
            slot->button->onClick.AddListener([L] {
                if (UIEvents::instance) UIEvents::instance->ShowPlayConfirmDialogForLevel(L);
            });
        }
        if (scaleUp && slot->animator) slot->animator->SetTrigger("ScaleUp");
        const auto record = tempMissionData->GetLevelDataById(L);
        if (!record) {
            Okavel::Log::Error("Level Data is null");
            continue;
        }
        auto* face = slot->button ? slot->button->GetComponent<Okavel::Image>() : nullptr;
        if (record->isLocked) {
            // In test mode a locked level's button is left as it is, neither greyed nor switched
            // off.
            if (!testMode) {
                SetImage(face, levelLocked);
                if (face) face->color = Colors::halfTransparent;
                SetInteractable(slot->button.Get(), false);
            }
        } else {
            SetImage(face, levelUnLocked);
            if (face) face->color = Colors::whiteColor;
            SetInteractable(slot->button.Get(), true);
        }
        if (markersShown && lastReachedLevel->ID == L) {
            const Okavel::Vector3 at = slot->transform()->position();
            if (levelBright) levelBright->transform()->SetPosition(at);
            if (youHere) {
                // Above the slot by three quarters of its height, so it never covers the number.
                float height = 100;
                // A slot 120 high puts the marker 90 above its centre; 100 is assumed for a slot
                // without a RectTransform.
                if (auto* rect = slot->GetComponent<Okavel::RectTransform>()) height = rect->sizeDelta().y;
                youHere->transform()->SetPosition(at + Okavel::Vector3{0, 0.75f * height, 0});
            }
        }
        const int stars = Utility::CountedStars(record->starsNumber);
        SetImage(slot->starOne.Get(), stars >= 1 ? starOn : starOff);
        SetImage(slot->starTwo.Get(), stars >= 2 ? starOn : starOff);
        SetImage(slot->starThree.Get(), stars >= 3 ? starOn : starOff);
    }

    const bool first = currentPage == 1, last = currentPage == numberOfPages;
    // Also switches the arrows back on after ScalePass has turned them off, except at either end.
    SetInteractable(nextButton.Get(), !last);
    SetInteractable(prerviousButton.Get(), !first);
    if (currentPageText) currentPageText->text = fmt::format("{}/{}", currentPage, numberOfPages);
}

void Levels::NextPage() {
    if (currentPage < numberOfPages) ChangePage(+1);
}

void Levels::PreviousPage() {
    if (currentPage > 1) ChangePage(-1);
}

// The page number changes straight away, but the slots keep their old contents until the second
// pass refills them half a second later.
void Levels::ChangePage(int by) {
    Utility::AudioSources::Safely<&Utility::AudioSources::PlayButtonClickSFX>();
    currentPage += by;
    StartCoroutine(ScalePass("ScaleDown", 0));
    StartCoroutine(ScalePass("ScaleUp", 0.5));
}

// The parameter is taken by value because it is read again after the waits, when the caller's
// string is gone.
Okavel::Routine Levels::ScalePass(std::string parameter, double delay) {
    // Both arrows are off from the start of a pass until SetupLevels sets them again, so a second
    // page turn can't begin before the refill.
    SetInteractable(nextButton.Get(), false);
    SetInteractable(prerviousButton.Get(), false);
    co_await Okavel::Wait::Seconds(delay);
    if (parameter == "ScaleUp") SetupLevels(false);
    for (auto& slot : levels) {
        // Hidden slots get no trigger, but the wait below still runs for them, so each slot's time
        // depends only on its place: the tenth comes 0.45 seconds after the first.
        if (slot && slot->animator && slot->gameObject()->activeInHierarchy())
            slot->animator->SetTrigger(parameter);
        co_await Okavel::Wait::Seconds(0.05);
    }
}

} // namespace Brightwell::Quorrel::Game
