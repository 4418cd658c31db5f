// The game screen's play: the pointer over the grid, letters accepted or
// refused, words and the level completed, pauses, lives and help.
#include "wordgame/game/GameManager.h"

#include "wordgame/game/BlackArea.h"
#include "wordgame/game/Cursor.h"
#include "wordgame/game/Dialog.h"
#include "wordgame/game/MissionsManager.h"
#include "wordgame/game/Progress.h"
#include "wordgame/game/Settings.h"
#include "wordgame/game/Timer.h"
#include "wordgame/game/UIEvents.h"
#include "wordgame/game/WinDialog.h"
#include "wordgame/utility/AudioSources.h"
#include "wordgame/utility/CommonUtil.h"
#include "wordgame/utility/DataManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Device.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/Physics2D.h"

#include <cmath>
#include <fmt/format.h>

namespace Brightwell::Quorrel::Game {

using Utility::AudioSources;
using Utility::CommonUtil;
using Utility::DataManager;

// Runs the pointer handling once per frame; everything else here is reached from it or from UI and
// timer calls.
void GameManager::Update() {
    HandleInput();
}

// A press is sent twice in its frame: first as Began, which may pick a letter, then through the
// closing RayCast as Moved or None, which only updates the cursor and the hovered cell. Nothing is
// read while play is paused or the grid is empty, so Pause is enough to stop input.
void GameManager::HandleInput() {
    if (!isRunning || gridCells.empty()) return;
    const Okavel::Vector2 pointer = Okavel::Input::mousePosition().xy();
    if (Okavel::Input::GetMouseButtonDown(0)) {
        // A press on an open (or still closing) dialog is the dialog's, to its release.
        _pressOnDialog = PointerOnDialog(pointer);
        if (!_pressOnDialog) RayCast(pointer, ClickType::Began);
    } else if (Okavel::Input::GetMouseButtonUp(0)) {
        currentGridCell = nullptr;
        clickMoving = false;
        _pressOnDialog = false;
    }
    // While the button that went down on a dialog is held, the grid under it gets no hover either.
    // The release branch clears the flag first, so the cell under the pointer is found again in
    // the release frame.
    if (_pressOnDialog) return;
    RayCast(pointer, clickMoving ? ClickType::Moved : ClickType::None);
}

// Looks at the topmost UI hit and its ancestors, so a press on a dialog's button, text or dark
// backdrop counts as a press on the dialog.
bool GameManager::PointerOnDialog(Okavel::Vector2 pointer) {
    const Okavel::UiRaycastResult hit = Okavel::EventSystem::Raycast(pointer);
    if (!hit) return false;
    return hit.gameObject->GetComponentInParent<Dialog>() || hit.gameObject->GetComponentInParent<WinDialog>() ||
           hit.gameObject->GetComponentInParent<BlackArea>();
}

// Finds the cell under the pointer and moves the cursor target to it. Only Began acts on the cell;
// the other click types just keep the hover state current.
void GameManager::RayCast(Okavel::Vector2 clickPosition, ClickType clickType) {
    Okavel::Camera* camera = Okavel::Camera::main();
    // Colliders live in world space, so the screen point is converted first; without a main camera
    // the screen point is used as it is.
    tempClickPosition = camera ? camera->ScreenToWorldPoint(clickPosition).xy() : clickPosition;
    // A zero direction turns the ray into a test of the single point.
    const Okavel::RaycastHit2D hit = Okavel::Physics2D::Raycast(tempClickPosition, {0, 0});
    tempCollider2D = hit.collider;
    if (hit && hit.collider->gameObject()->CompareTag("GridCell")) {
        currentGridCell = hit.collider->GetComponent<GridCell>();
        if (!currentGridCell) return;
        EnableCursorTraget(currentGridCell->transform()->position());
        // A press that has just paused the game, by completing a word or taking the last life,
        // still reaches the second RayCast of the same frame. Without this test that call would
        // hide the cursor Pause has just shown.
        if (isRunning) Cursor::SetShown(false);
        if (clickType == ClickType::Began) GridCellClickBegan(currentGridCell.Get());
        return;
    }
    Cursor::SetShown(true);
    DisableCursorTarget();
}

// Decides what a press on a cell means, in this order: bomb, letter already in the selection, cell
// without a letter, then right or wrong letter. HelpUser comes through here too, so a letter given
// as help advances the word exactly as a tapped one does.
void GameManager::GridCellClickBegan(GridCell* gridCell) {
    if (!gridCell) return;
    if (gridCell->isBomb) {
        IncreaseTries();
        Vibrate();
        if (Okavel::GameObject* effect =
                Copy(explosionEffectPrefab, gridCellContentParent.Get(), "Explosion")) {
            effect->transform()->SetPosition(gridCell->transform()->position());
            effect->SetActive(true);
            Okavel::Destroy(effect, 1.5);
        }
        // Block switches off the collider, so the same bomb can't be hit twice. It also shrinks
        // the child to zero for ScaleChild to grow; a bomb shows its block at once instead, so the
        // full scale has to be set after this call.
        gridCell->Block();
        if (gridCell->child) {
            if (auto* animator = gridCell->child->GetComponent<Okavel::Animator>())
                animator->SetEnabled(false);
            gridCell->child->transform()->localScale = Okavel::Vector3::One();
        }
        AudioSources::Safely<&AudioSources::PlayExplodeSFX>();
        // The count must drop before the fill is set, because SetLivesFillValue reads currentLives
        // and not its argument.
        --currentLives;
        SetLivesFillValue(currentLives);
        if (currentLives == 0) OnLivesEqualsZero();
        return;
    }
    // The letter is already part of the current word: the press costs a try but leaves the
    // selection alone.
    if (gridCell->currentlyUsed) {
        IncreaseTries();
        return;
    }
    clickMoving = true;
    if (!gridCell->letter) {
        IncreaseTries();
        return;
    }
    // After the last word currentWordIndex equals the number of words, and there is nothing left
    // to match.
    if (!currentLevel || currentWordIndex >= static_cast<int>(currentLevel->words.size())) return;
    const Word& word = currentLevel->words[static_cast<size_t>(currentWordIndex)];
    // Letters are compared by value, not by cell, so any free cell with the wanted letter will do.
    // With "CAT" and currentLetterIndex 1, each unused "A" in the grid is accepted.
    const bool matches =
        currentLetterIndex < static_cast<int>(word.text.size()) &&
        gridCell->letter->value == static_cast<char16_t>(word.text[static_cast<size_t>(currentLetterIndex)]);
    if (matches) {
        if (gridCell->content)
            if (auto* animator = gridCell->content->GetComponent<Okavel::Animator>())
                animator->SetTrigger("isRunning");
        // The newest cell goes to the front: picking cells 4, 9 and 2 gives {2, 9, 4}.
        // OnWordComplete walks this list from the start, so the blocks grow in from the last
        // letter back to the first. The stored index must be the cell's place in gridCells, which
        // is how it is looked up there.
        currentSequence.insert(currentSequence.begin(), gridCell->index);
        gridCell->currentlyUsed = true;
        gridCell->EnableCover();
        ++currentLetterIndex;
        if (wordText) {
            wordText->text += static_cast<char>(gridCell->letter->value);
            // The panel grows by 22 for each letter, so three letters make it 66 wide. The letter
            // has to be appended before the size is taken.
            SetWordPanelWidth(22.0f * static_cast<float>(wordText->text.size()));
        }
        if (currentLetterIndex == static_cast<int>(word.text.size())) {
            if (wordText) wordText->text.clear();
            SetWordPanelWidth(0);
            // OnWordComplete must run before the word index moves on, because it uses
            // currentWordIndex to find the finished target and the one after it. It also sets
            // currentLetterIndex back to 0 for the next word.
            OnWordComplete(&word);
            ++currentWordIndex;
        } else {
            AudioSources::Safely<&AudioSources::PlayConnectedSFX>();
        }
    } else {
        // A wrong letter costs a try but not the letters found so far: currentLetterIndex and the
        // sequence stay as they are.
        IncreaseTries();
        AudioSources::Safely<&AudioSources::PlayLockedSFX>();
    }
    // The letter is spoken whether it was right or wrong.
    PlayAlphaSound(gridCell);
}

// Resizes the parent of wordText, keeping its height. A width of 0 hides the panel, and a positive
// width shows it again.
void GameManager::SetWordPanelWidth(float width) {
    if (!wordText) return;
    Okavel::Transform* parent = wordText->transform()->parent();
    if (!parent) return;
    parent->gameObject()->SetActive(width > 0);
    if (auto* panel = dynamic_cast<Okavel::RectTransform*>(parent))
        CommonUtil::SetSize(panel, {width, panel->rect().height});
}

void GameManager::PlayAlphaSound(GridCell* gridCell) {
    if (!gridCell || gridCell->isBomb || !gridCell->letter) return;
    // The place of a letter in alpha is also the place of its clip: with alpha "abc", the letter
    // "c" plays alpha_clips[2]. A letter missing from alpha, or one beyond the end of the clips,
    // stays silent.
    const size_t n = alpha.find(static_cast<char>(gridCell->letter->value));
    if (n == std::string::npos || n >= alpha_clips.size()) return;
    auto* source = GetComponent<Okavel::AudioSource>();
    if (!source) return;
    source->clip = alpha_clips[n];
    source->Play();
}

// Turns the selected cells into blocks, moves the highlight to the next target, pauses play and
// opens the word dialog. Play goes on only through ContinueAfterWord, which also checks whether
// this was the last word.
void GameManager::OnWordComplete(const Word* word) {
    if (!word) return;
    for (size_t p = 0; p < currentSequence.size(); ++p) {
        Okavel::Ref<GridCell> cell = gridCells[static_cast<size_t>(currentSequence[p])];
        if (!cell) continue;
        cell->DisableCover();
        cell->Block();
        // The blocks grow in one after another, 0.06 apart: four letters start at 0, 0.06, 0.12
        // and 0.18. The cell is tested again when the call fires, as it may be gone by then.
        Invoke(
            [cell] {
                if (cell) cell->ScaleChild();
            },
            static_cast<double>(p) * 0.06);
    }
    // Both must be cleared together: the index counts the letters held in the sequence, and the
    // next word starts from its first letter.
    currentLetterIndex = 0;
    currentSequence.clear();
    const auto index = static_cast<size_t>(currentWordIndex);
    // index still names the word just finished, so its target stops animating and the one after it
    // starts. After the last word there is no index + 1 and that step is skipped.
    if (index < targets.size() && targets[index])
        if (auto* animator = targets[index]->GetComponent<Okavel::Animator>()) animator->SetEnabled(false);
    if (index + 1 < targets.size() && targets[index + 1]) {
        Okavel::GameObject* next = targets[index + 1].Get();
        if (auto* animator = next->GetComponent<Okavel::Animator>()) animator->SetEnabled(true);
        if (Okavel::Transform* value = next->transform()->Find("Value"))
            if (auto* image = value->gameObject()->GetComponent<Okavel::Image>()) {
                // Dropping the material and setting white shows the next target's picture in its
                // own colours.
                image->material.clear();
                image->color = Okavel::Color::White();
            }
    }
    AudioSources::Safely<&AudioSources::PlayStarsSFX>();
    // Stops the clock and the grid input while the word is shown; Resume undoes both.
    Pause();
    if (wordDialog) {
        Okavel::Transform* panel = wordDialog->transform();
        Okavel::Transform* title = panel->Find("Title/Text");
        if (!title) title = panel->Find("Title");
        if (title)
            if (auto* text = title->gameObject()->GetComponent<Okavel::Text>()) text->text = word->text;
        if (Okavel::Transform* picture = panel->Find("WordPicture"))
            if (auto* image = picture->gameObject()->GetComponent<Okavel::Image>())
                image->sprite = word->picture;
        // After this frame's pointer has reached the UI: the press that
        // completed the word must not also press the dialog's button that
        // opens under the finger, and skip the dialog on its release.
        Okavel::Ref<Dialog> dialog = wordDialog;
        Invoke(
            [dialog] {
                if (dialog) dialog->Show(false);
            },
            0);
    }
    StartCoroutine(PlayWordClip(word));
}

// Leaves a second before the word is spoken. Only the pointer is kept over the wait, so the
// level's words must stay alive and in place until then.
Okavel::Routine GameManager::PlayWordClip(const Word* word) {
    co_await Okavel::Wait::Seconds(1);
    if (AudioSources::instance) AudioSources::instance->PlaySFXClip(word->clip, false);
}

void GameManager::ContinueAfterWord() {
    if (wordDialog) wordDialog->Hide(true);
    // Resume has to come before the check. On the last word CheckLevelComplete stops the timer and
    // clears isRunning; the other way round, Resume would set a finished level running again.
    Resume();
    CheckLevelComplete();
}

// Ends the level once every word is done, which is when currentWordIndex has moved past the last
// one. With five words that is index 5; at any lower index the call does nothing.
void GameManager::CheckLevelComplete() {
    if (!currentLevel || currentWordIndex != static_cast<int>(currentLevel->words.size())) return;
    if (Timer::instance) Timer::instance->Stop();
    isRunning = false;
    // Must come before the win dialog is filled in, because the stars and the best tries shown
    // there are read from the record this updates.
    SaveDataOnLevelComplete();
    Cursor::SetShown(true);
    BlackArea::ShowIfPresent();
    if (WinDialog* win = WinDialog::instance) {
        win->SetLevelTitle("Level " + std::to_string(currentLevel->ID));
        win->SetStars(currentLevelData ? static_cast<int>(currentLevelData->starsNumber) : 0);
        win->SetTriesText(currentTries);
        const float best = currentLevelData ? currentLevelData->bestTries : static_cast<float>(currentTries);
        // A best that isn't finite can't be turned into an int, so the tries of this game are
        // shown instead.
        win->SetBestTriesText(std::isfinite(best) ? static_cast<int>(best) : currentTries);
        Okavel::Ref<WinDialog> shown = win;
        Invoke(
            [shown] {
                if (shown) shown->Show();
            },
            0);
    }
    Okavel::Log::Info(fmt::format("Level {} completed", currentLevel->ID));
}

// Writes the result into the progress records, opens what comes next and saves. Failures are
// logged and go no further, so the win dialog still opens when a record is missing or the save
// throws.
void GameManager::SaveDataOnLevelComplete() {
    try {
        if (!currentLevelData || !currentMissionData || !DataManager::instance)
            throw std::runtime_error("The progress records of the level are missing");
        auto& all = DataManager::instance->finalizedMissionsData;
        // Level IDs count from 1, so an ID equal to the number of records means the last level:
        // finishing level 20 of 20 opens the next mission, if there is one.
        if (currentLevelData->ID == static_cast<int>(currentMissionData->levelsData.size()))
            if (auto nextMission = DataManager::GetMissionDataById(currentMissionData->ID + 1, all))
                nextMission->isLocked = false;
        const int stars = Progress::instance ? Progress::instance->starsCount : 0;
        currentLevelData->starsNumber = CommonUtil::IntNumberToLevelStarsNumberEnum(stars);
        // The best only ever goes down: 7 tries replace a best of 9, but leave a best of 5 as it
        // is.
        if (currentLevelData->bestTries > static_cast<float>(currentTries))
            currentLevelData->bestTries = static_cast<float>(currentTries);
        if (auto nextLevel = currentMissionData->GetLevelDataById(currentLevel->ID + 1))
            nextLevel->isLocked = false;
        if (DataManager::instance->serilizationMethod == DataManager::SerilizationMethod::KEY_VALUE_STORE)
            DataManager::saveAllKeyValues = false;
        DataManager::instance->SaveMissions(&all);
    } catch (const std::exception& e) {
        Okavel::Log::Error(e.what());
    }
}

// Moves the selection on by one and loads the game scene again, or plays the locked sound when
// there is no next level or it isn't open yet.
void GameManager::NextLevel() {
    auto* missions = MissionsManager::instance;
    Mission* mission = SelectedMission();
    const int n = currentLevel ? currentLevel->ID : 0;
    const int count = mission ? static_cast<int>(mission->levels.size()) : 0;
    bool open = false;
    if (n > 0 && n < count) {
        const auto record = currentMissionData ? currentMissionData->GetLevelDataById(n + 1) : nullptr;
        // Only an existing record that is locked, or can't be found among enough records, keeps
        // the level shut. From level 4, level 5 is open if its record is unlocked, if fewer than 5
        // records exist, or if the mission has no data at all.
        open = !currentMissionData || static_cast<int>(currentMissionData->levelsData.size()) < n + 1 ||
               (record && !record->isLocked);
    }
    if (!open || !missions) {
        AudioSources::Safely<&AudioSources::PlayLockedSFX>();
        return;
    }
    ++missions->selectedLevelID;
    AudioSources::Safely<&AudioSources::PlayButtonClickSFX>();
    if (UIEvents::instance)
        UIEvents::instance->LoadGameScene();
    else
        gameObject()->engine().LoadScene("Game");
}

// Unlike NextLevel this asks for no unlocked record, only that a lower level exists; from level 1
// it plays the locked sound.
void GameManager::PreviousLevel() {
    auto* missions = MissionsManager::instance;
    Mission* mission = SelectedMission();
    const int n = currentLevel ? currentLevel->ID : 0;
    const int count = mission ? static_cast<int>(mission->levels.size()) : 0;
    if (n < 2 || n > count || !missions) {
        AudioSources::Safely<&AudioSources::PlayLockedSFX>();
        return;
    }
    --missions->selectedLevelID;
    AudioSources::Safely<&AudioSources::PlayButtonClickSFX>();
    if (UIEvents::instance)
        UIEvents::instance->LoadGameScene();
    else
        gameObject()->engine().LoadScene("Game");
}

// Does nothing when play is already stopped, so it can be called from several places without
// pausing the timer twice.
void GameManager::Pause() {
    if (!isRunning) return;
    Cursor::SetShown(true);
    DisableCursorTarget();
    isRunning = false;
    if (Timer::instance) Timer::instance->Pause();
}

void GameManager::Resume() {
    Cursor::SetShown(false);
    if (Timer::instance) Timer::instance->Resume();
    isRunning = true;
}

// Drops the hovered cell and the drag state, as the release branch of HandleInput does.
void GameManager::OnClickRelease() {
    currentGridCell = nullptr;
    clickMoving = false;
}

void GameManager::IncreaseTries() {
    ++currentTries;
    SetTriesText(currentTries);
}

void GameManager::SetTriesText(int value) {
    if (triesText) triesText->text = std::to_string(value);
}

void GameManager::EnableCursorTraget(Okavel::Vector3 postion) {
    if (!enableCursorTarget || !cursorTraget) return;
    cursorTraget->gameObject()->SetActive(true);
    cursorTraget->transform()->SetPosition(postion);
}

// Ignores enableCursorTarget, so the target can be hidden even after the setting has been turned
// off.
void GameManager::DisableCursorTarget() {
    if (cursorTraget) cursorTraget->gameObject()->SetActive(false);
}

// ---- lives, time-out and help ---------------------------------------------------

void GameManager::SetLivesFillValue(int) {
    // The argument goes unused; the share comes from the two fields, so 2 of 3 lives fill about
    // 0.67 of the image. The test on totalLives keeps the division away from zero.
    if (livesImage && totalLives > 0)
        livesImage->SetFillAmount(static_cast<float>(currentLives) / static_cast<float>(totalLives));
}

void GameManager::OnLivesEqualsZero() {
    // Shown here as well as in Pause, because Pause returns early when play has already stopped.
    Cursor::SetShown(true);
    Pause();
    if (UIEvents::instance) UIEvents::instance->ShowNoLivesDialog();
    Okavel::Log::Info("You have no lives");
}

void GameManager::OnTimeOut() {
    Pause();
    Cursor::SetShown(true);
    if (UIEvents::instance) UIEvents::instance->Invoke("ShowTimeOutDialog", 1);
}

// Finds a cell holding the next letter of the current word, the first one in grid order. Cells of
// finished words keep currentlyUsed set, so they aren't offered again. Returns null when play is
// paused, all words are done or no free cell has the letter.
GridCell* GameManager::HelpCell() const {
    if (!isRunning || !currentLevel || currentWordIndex >= static_cast<int>(currentLevel->words.size()))
        return nullptr;
    const std::string& text = currentLevel->words[static_cast<size_t>(currentWordIndex)].text;
    if (currentLetterIndex >= static_cast<int>(text.size())) return nullptr;
    const auto wanted = static_cast<char16_t>(text[static_cast<size_t>(currentLetterIndex)]);
    for (const auto& cell : gridCells)
        if (cell && !cell->currentlyUsed && cell->letter && cell->letter->value == wanted) return cell.Get();
    return nullptr;
}

// Presses the found cell on the player's behalf, so the cover, the word panel and the end of a
// word follow just as after a tap.
void GameManager::HelpUser() {
    GridCell* found = HelpCell();
    if (!found) return;
    GridCellClickBegan(found);
    PlayAlphaSound(found);
}

void GameManager::Vibrate() {
    // The current device may only be asked for after HasCurrent has said there is one.
    if (Settings::vibrationEnabled && Okavel::Device::HasCurrent()) Okavel::Device::Current().Vibrate();
}

} // namespace Brightwell::Quorrel::Game
