/*
 * Sets up a level of the selected mission. Start reads the grid size and the saved mission record,
 * then CreateNewLevel removes the old grid, lays out square cells, deals letters and bombs into
 * them, and resets lives, tries, stars and the timer. The order matters: tiles are sized from the
 * first cell laid out, and bombs add lives before the total is taken. The cells, covers and tiles
 * made on the way are kept in _gridObjects, which is how the next set-up finds them to destroy.
 */
#include "wordgame/game/GameManager.h"

#include "wordgame/game/Cursor.h"
#include "wordgame/game/GridUtil.h"
#include "wordgame/game/MissionsManager.h"
#include "wordgame/game/Progress.h"
#include "wordgame/game/Settings.h"
#include "wordgame/game/Timer.h"
#include "wordgame/utility/CommonUtil.h"
#include "wordgame/utility/DataManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"
#include "platform/services/Device.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BoxCollider2D.h"

#include <fmt/format.h>

#include <random>
#include <stdexcept>

namespace Brightwell::Quorrel::Game {

namespace {
// Both corners at once. Setting them one after the other lays the rectangle
// out twice, and a level sets them for every cell, cover, overlay and tile.
void SetOffsets(Okavel::RectTransform* rect, Okavel::Vector2 min, Okavel::Vector2 max) {
    // The pivot's place between the two corners gives the anchored position. With min (-50, 30),
    // max (-10, 70) and a pivot of (0.5, 0.5), the size is 40 by 40 and the position is (-30, 50).
    const Okavel::Vector2 size = max - min;
    const Okavel::Vector2 pivot = rect->pivot();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(min + Okavel::Vector2(size.x * pivot.x, size.y * pivot.y));
}
} // namespace

using Utility::CommonUtil;
using Utility::DataManager;

OKAVEL_REGISTER(GameManager)

void GameManager::Describe(Okavel::TypeBuilder<GameManager>& t) {
    t.Field("gridCellPrefab", &GameManager::gridCellPrefab);
    t.Field("gridCellZPosition", &GameManager::gridCellZPosition);
    t.Field("gridCellChildPrefab", &GameManager::gridCellChildPrefab);
    t.Field("cellContentPrefab", &GameManager::cellContentPrefab);
    t.Field("cellContentScaleFactor", &GameManager::cellContentScaleFactor);
    t.Field("cellContentZPosition", &GameManager::cellContentZPosition);
    t.Field("grid", &GameManager::grid);
    t.Field("gridCellsRectTransform", &GameManager::gridCellsRectTransform);
    t.Field("gridCellsTransform", &GameManager::gridCellsTransform);
    t.Field("gridCellCoverPrefab", &GameManager::gridCellCoverPrefab);
    t.Field("gridCellCoverParent", &GameManager::gridCellCoverParent);
    t.Field("gridCellContentParent", &GameManager::gridCellContentParent);
    t.Field("gridContainer", &GameManager::gridContainer);
    t.Field("gridCellsAttachments", &GameManager::gridCellsAttachments);
    t.Field("explosionEffectPrefab", &GameManager::explosionEffectPrefab);
    t.Field("bombSprite", &GameManager::bombSprite);
    t.Field("randomCharacters", &GameManager::randomCharacters);
    t.Field("targetPrefab", &GameManager::targetPrefab);
    t.Field("targetsParent", &GameManager::targetsParent);
    t.Field("targetOutLineMaterial", &GameManager::targetOutLineMaterial);
    t.Field("cursorTraget", &GameManager::cursorTraget);
    t.Field("levelText", &GameManager::levelText);
    t.Field("livesImage", &GameManager::livesImage);
    t.Field("boosterSprites", &GameManager::boosterSprites);
    t.Field("randomSeed", &GameManager::randomSeed);
    t.Field("currentLives", &GameManager::currentLives);
    t.Field("triesText", &GameManager::triesText);
    t.Field("wordText", &GameManager::wordText);
    t.Field("wordDialog", &GameManager::wordDialog);
    t.Field("enableCursorTarget", &GameManager::enableCursorTarget);
    t.Field("alpha", &GameManager::alpha);
    t.Field("alpha_clips", &GameManager::alpha_clips);
    t.Operation("CreateNewLevel", &GameManager::CreateNewLevel);
    t.Operation("ResetGameContents", &GameManager::ResetGameContents);
    t.Operation("SetLevelTitle", &GameManager::SetLevelTitle);
    t.Operation("RefreshGrid", &GameManager::RefreshGrid);
    t.Operation("CheckLevelComplete", &GameManager::CheckLevelComplete);
    t.Operation("SaveDataOnLevelComplete", &GameManager::SaveDataOnLevelComplete);
    t.Operation("NextLevel", &GameManager::NextLevel);
    t.Operation("PreviousLevel", &GameManager::PreviousLevel);
    t.Operation("Pause", &GameManager::Pause);
    t.Operation("Resume", &GameManager::Resume);
    t.Operation("OnClickRelease", &GameManager::OnClickRelease);
    t.Operation("IncreaseTries", &GameManager::IncreaseTries);
    t.Operation("DisableCursorTarget", &GameManager::DisableCursorTarget);
    t.Operation("OnLivesEqualsZero", &GameManager::OnLivesEqualsZero);
    t.Operation("OnTimeOut", &GameManager::OnTimeOut);
    t.Operation("HelpUser", &GameManager::HelpUser);
    t.Operation("Vibrate", &GameManager::Vibrate);
    t.Operation("ContinueAfterWord", &GameManager::ContinueAfterWord);
}

// ---- start-up ----------------------------------------------------------------

void GameManager::Awake() {
    // The first manager to wake keeps the instance; a later one does not replace it.
    if (!instance) instance = this;
    // Kept before any bomb raises currentLives, so that RefreshGrid can return to it.
    _authoredLives = currentLives;
}

void GameManager::OnDestroy() {
    Cursor::SetShown(true);
    // A manager that never became the instance must not clear the pointer to the one that did.
    if (instance == this) instance = nullptr;
}

void GameManager::OnDisable() {
    if (Timer::instance) Timer::instance->Stop();
}

Mission* GameManager::SelectedMission() const {
    return MissionsManager::instance ? MissionsManager::instance->GetSelectedMission() : nullptr;
}

void GameManager::Start() {
    // A failure here is logged and Start carries on. Without a mission the row and column counts
    // stay as they were, and BuildTheGrid returns early; without a DataManager the counts are
    // already set, so the grid is still built, but with no saved level data behind it.
    try {
        Mission* mission = SelectedMission();
        if (!mission) throw std::runtime_error("There is no selected mission");
        numberOfRows = mission->numberOfRows;
        numberOfColumns = mission->numberOfCols;
        // Four rows and five columns give the name "4x5-Grid".
        if (grid) grid->name = fmt::format("{}x{}-Grid", numberOfRows, numberOfColumns);
        if (!DataManager::instance) throw std::runtime_error("There is no DataManager");
        currentMissionData =
            DataManager::GetMissionDataById(mission->ID, DataManager::instance->finalizedMissionsData);
        Settings::vibrationEnabled = DataManager::instance->LoadVibrationStatus();
    } catch (const std::exception& e) {
        Okavel::Log::Error(e.what());
    }
    if (gridCellsAttachments && gridContainer)
        CommonUtil::SetRectTransformAs(gridCellsAttachments.Get(), gridContainer.Get());
    auto* gridRect = grid ? dynamic_cast<Okavel::RectTransform*>(grid->transform()) : nullptr;
    for (const auto& layer : {gridCellContentParent, gridCellCoverParent}) {
        auto* rect = layer ? dynamic_cast<Okavel::RectTransform*>(layer.Get()) : nullptr;
        if (rect && gridRect) CommonUtil::SetRectTransformAs(rect, gridRect);
    }
    // Taken before the first centring. BuildTheGrid adds its shift to this value and not to the
    // current position, so building again does not push the layer further each time.
    if (gridCellsRectTransform) _cellsAnchoredAtStart = gridCellsRectTransform->anchoredPosition();
    CreateNewLevel();
}

// ---- level set-up ------------------------------------------------------------

void GameManager::CreateNewLevel() {
    currentLetterIndex = 0;
    currentWordIndex = 0;
    currentSequence.clear();
    targets.clear();
    // Seeding has to come before SettingUpWords shuffles the cells and draws filler letters. With
    // 0 the generator is left as it is.
    if (randomSeed != 0) CommonUtil::SeedRandom(static_cast<unsigned>(randomSeed));
    for (Okavel::GameObject* target :
         CommonUtil::CreateTargets(targetsParent.Get(), targetPrefab.Get(), targetOutLineMaterial))
        targets.emplace_back(target);
    // Routines started during the previous deal must not go on to act on the new one.
    StopAllCoroutines();
    auto* missions = MissionsManager::instance;
    currentLevelTitle = "Level " + std::to_string(missions ? missions->selectedLevelID : -1);
    currentLevel = missions ? missions->GetSelectedLevel() : nullptr;
    currentLevelData =
        currentMissionData && currentLevel ? currentMissionData->GetLevelDataById(currentLevel->ID) : nullptr;
    SetLevelTitle();
    ResetGameContents();
    BuildTheGrid();
    // BuildTheGrid has added one life per bomb by now, so the total includes them: 3 lives and 2
    // bombs give 5. A count of 0 is raised to 1 so that the level does not open with its lives
    // already spent.
    if (currentLives == 0) currentLives = 1;
    totalLives = currentLives;
    SetLivesFillValue(currentLives);
    currentTries = 0;
    SetTriesText(0);
    if (Progress::instance) {
        Progress::instance->dropedStar = {};
        Progress::instance->starsCount = 3;
    }
    if (Timer::instance) {
        Timer::instance->Stop();
        Timer::instance->Run();
    }
    // Starts at 1, so the first target keeps its animator and its look, while the later ones are
    // stilled and drawn black with the outline material.
    for (size_t i = 1; i < targets.size(); ++i) {
        Okavel::GameObject* target = targets[i].Get();
        if (!target) continue;
        if (auto* animator = target->GetComponent<Okavel::Animator>()) animator->SetEnabled(false);
        if (Okavel::Transform* value = target->transform()->Find("Value"))
            if (auto* image = value->gameObject()->GetComponent<Okavel::Image>()) {
                image->material = targetOutLineMaterial;
                image->color = Okavel::Color::Black();
            }
    }
    isRunning = true;
}

// Lives are put back before the new deal because the dealing adds to whatever count it finds: with
// 3 authored lives and 2 bombs, a second deal without this would start from 5 and end at 7.
void GameManager::RefreshGrid() {
    // A fresh deal of the same level: lives start again from their authored value.
    currentLives = _authoredLives;
    if (wordText) wordText->text.clear();
    SetWordPanelWidth(0);
    CreateNewLevel();
}

void GameManager::ResetGameContents() {
    Okavel::Engine& engine = gameObject()->engine();
    // Destroyed at once, not at the end of the frame, because the new grid is built in the same
    // call. A reference may already be empty if its object went earlier.
    for (auto& object : _gridObjects)
        if (object) engine.DestroyImmediate(object.Get());
    _gridObjects.clear();
    for (Okavel::GameObject* line : engine.FindAllWithTag("GridLine"))
        engine.DestroyImmediate(line);
    gridCells.clear();
}

Okavel::GameObject* GameManager::Copy(const Okavel::Ref<Okavel::GameObject>& prototype,
                                      Okavel::Transform* parent, const std::string& name) {
    // An unset prototype gives null, which callers have to check. The copy's scale is set to one,
    // whatever its template had, so that the offsets applied afterwards give its real size within
    // the parent.
    if (!prototype) return nullptr;
    Okavel::GameObject* copy = Okavel::Instantiate(prototype.Get(), parent ? parent->gameObject() : nullptr);
    copy->name = name;
    copy->transform()->localScale = Okavel::Vector3::One();
    return copy;
}

void GameManager::BuildTheGrid() {
    Mission* mission = SelectedMission();
    Okavel::RectTransform* cells = gridCellsRectTransform.Get();
    // Returning here leaves gridCells empty and deals no letters or bombs.
    if (!mission || !cells || numberOfRows <= 0 || numberOfColumns <= 0) return;
    const Okavel::Rect area = cells->rect();
    const float W = area.width, H = area.height;
    // The largest square that fits both ways. An area 600 wide and 800 high with 5 columns and 4
    // rows allows 120 across and 200 down, so the side is 120.
    const float s = std::min(W / static_cast<float>(numberOfColumns), H / static_cast<float>(numberOfRows));
    // Cells are laid from the area's top left corner, so the layer moves right and down by half
    // the space left over. In a 600 by 800 area, 5 columns and 4 rows of side 120 leave 0 across
    // and 320 down, a shift of (0, -160).
    const Okavel::Vector2 centred =
        _cellsAnchoredAtStart + Okavel::Vector2((W - s * static_cast<float>(numberOfColumns)) * 0.5f,
                                                (H - s * static_cast<float>(numberOfRows)) * -0.5f);
    cells->SetAnchoredPosition(centred);
    // Covers get the same offsets as their cells, so their layer needs the same shift to stay over
    // them.
    if (auto* coverLayer =
            gridCellCoverParent ? dynamic_cast<Okavel::RectTransform*>(gridCellCoverParent.Get()) : nullptr)
        coverLayer->SetAnchoredPosition(centred);
    // Sized up front so that each cell can be stored at its own index. The entries start null and
    // stay so if the loop stops early.
    gridCells.assign(static_cast<size_t>(numberOfRows * numberOfColumns), nullptr);
    if (cursorTraget) cursorTraget->rectTransform()->SetSizeDelta({s, s});
    Okavel::Transform* cellsLayer = gridCellsTransform ? gridCellsTransform.Get() : cells;
    for (int r = 0; r < numberOfRows; ++r) {
        for (int c = 0; c < numberOfColumns; ++c) {
            // Counts along the rows from the top left: with 5 columns, row 2 and column 3 give 13.
            // The same number goes into the cell's name, its index field and its place in
            // gridCells.
            const int k = c + numberOfColumns * r;
            Okavel::GameObject* cell = Copy(gridCellPrefab, cellsLayer, "GridCell-" + std::to_string(k));
            if (!cell) return;
            _gridObjects.emplace_back(cell);
            if (auto* image = cell->GetComponent<Okavel::Image>())
                image->sprite =
                    GridUtil::GetGridCellBackground(r, c, mission->firstGridTile, mission->secondGridTile);
            cell->transform()->localPosition = {0, 0, gridCellZPosition};
            // The collider's size is separate from the rectangle's, so it is given the same side.
            if (auto* box = cell->GetComponent<Okavel::BoxCollider2D>()) box->size = {s, s};
            // Measured from the area's centre with y pointing up, so row 0 is at the top. In a 600
            // by 800 area with side 120, the first cell's lower left corner is (-300, 280), and
            // the one below it starts at (-300, 160).
            const Okavel::Vector2 lower(s * static_cast<float>(c) - W * 0.5f,
                                        H * 0.5f - s * static_cast<float>(r + 1));
            if (auto* rect = dynamic_cast<Okavel::RectTransform*>(cell->transform()))
                SetOffsets(rect, lower, lower + Okavel::Vector2(s, s));
            Okavel::GameObject* cover =
                Copy(gridCellCoverPrefab, gridCellCoverParent.Get(), cell->name + " Cover");
            if (cover) {
                _gridObjects.emplace_back(cover);
                cover->transform()->localPosition = {0, 0, gridCellZPosition};
                if (auto* coverRect = dynamic_cast<Okavel::RectTransform*>(cover->transform()))
                    SetOffsets(coverRect, lower, lower + Okavel::Vector2(s, s));
                cover->SetActive(false);
            }
            auto* gridCell = cell->GetComponent<GridCell>();
            gridCell->index = k;
            gridCell->cover = cover ? cover->GetComponent<Okavel::Image>() : nullptr;
            gridCells[static_cast<size_t>(k)] = gridCell;
            // The overlay stays hidden here; SettingUpWords gives it the bomb picture and shows it
            // where a bomb lands.
            if (gridCellChildPrefab) {
                Okavel::GameObject* overlay = Copy(gridCellChildPrefab, cell->transform(), "Overlay");
                overlay->transform()->localPosition = {};
                // Zero offsets put the overlay's edges exactly on its anchors.
                if (auto* overlayRect = dynamic_cast<Okavel::RectTransform*>(overlay->transform()))
                    SetOffsets(overlayRect, {}, {});
                overlay->SetActive(false);
                gridCell->child = overlay;
            }
            cell->SetActive(true);
        }
    }
    // Dealing waits for the complete grid, because it picks from all the cells and works out the
    // number of bombs from how many there are.
    SettingUpWords();
}

void GameManager::SettingUpWords() {
    if (!currentLevel) {
        Okavel::Log::Info("Level is undefined");
        return;
    }
    if (gridCells.empty() || !gridCells[0]) return;
    // The cells share one size, so measuring the first is enough for all the tiles.
    auto* tileRect = dynamic_cast<Okavel::RectTransform*>(gridCells[0]->transform());
    if (!tileRect) return;
    const Okavel::Rect first = tileRect->rect();
    const Okavel::Vector2 tileSize(first.width, first.height);
    std::vector<int> candidates;
    candidates.reserve(gridCells.size());
    for (const auto& cell : gridCells)
        if (cell && !cell->letter) candidates.push_back(cell->index);
    // From here the shuffled list is used up from the front through next: word letters, then
    // bombs, then filler letters. Sharing that one position is what keeps a cell from being dealt
    // twice.
    CommonUtil::Shuffle(candidates, 2);
    size_t next = 0;
    int placed = 0;
    for (const Word& word : currentLevel->words) {
        for (char letter : word.text) {
            // Letters that find no free cell are dropped. The break leaves just this word, and
            // later words stop at the same check.
            if (next >= candidates.size()) break;
            CreateLetter(letter, candidates[next++], tileSize);
            ++placed;
        }
    }
    // About a tenth of the cells without a word letter become bombs. With 36 cells and 9 letters
    // placed the limit is 2.7, so j = 1 and j = 2 make two bombs and the other 25 cells get filler
    // letters. With ten or fewer such cells, j = 1 is not below the limit and there are none.
    const float bombs = static_cast<float>(static_cast<int>(gridCells.size()) - placed) * 0.1f;
    int j = 1;
    for (; next < candidates.size(); ++next, ++j) {
        GridCell* cell = gridCells[static_cast<size_t>(candidates[next])].Get();
        if (static_cast<float>(j) < bombs) {
            if (cell->child) {
                if (auto* image = cell->child->GetComponent<Okavel::Image>()) image->sprite = bombSprite;
                cell->child->SetActive(true);
                if (auto* animator = cell->child->GetComponent<Okavel::Animator>())
                    animator->SetTrigger("Rotate");
            }
            // A bomb cell gets no letter and is marked used and disabled from the start.
            cell->currentlyUsed = cell->isDisabled = cell->isBomb = true;
            ++currentLives;
        } else if (!randomCharacters.empty()) {
            // The distribution includes both ends, hence the size less one. The check for an empty
            // string above keeps that subtraction from wrapping round; with no characters to draw
            // from, the remaining cells stay blank.
            std::uniform_int_distribution<size_t> pick(0, randomCharacters.size() - 1);
            CreateLetter(randomCharacters[pick(CommonUtil::Random())], candidates[next], tileSize);
        }
    }
}

void GameManager::CreateLetter(char letter, int gridcellIndex, Okavel::RectTransform* gridCellRectTransform) {
    // Measures the rectangle and passes its size to the overload below, which does the work.
    if (!gridCellRectTransform) return;
    const Okavel::Rect size = gridCellRectTransform->rect();
    CreateLetter(letter, gridcellIndex, Okavel::Vector2(size.width, size.height));
}

void GameManager::CreateLetter(char letter, int gridcellIndex, Okavel::Vector2 tileSize) {
    // An index of -1 stands for no cell and is logged. Any other index must lie within gridCells.
    if (gridcellIndex == -1) {
        Okavel::Log::Error(fmt::format("Create letter {} is failed", letter));
        return;
    }
    GridCell* cell = gridCells[static_cast<size_t>(gridcellIndex)].Get();
    if (!cell) return;
    const float w = tileSize.x, h = tileSize.y, f = cellContentScaleFactor;
    Okavel::GameObject* tile = Copy(cellContentPrefab, cell->transform(), std::string("Letter-") + letter);
    if (!tile) return;
    _gridObjects.emplace_back(tile);
    tile->transform()->localPosition = {0, 0, cellContentZPosition};
    if (auto* rect = dynamic_cast<Okavel::RectTransform*>(tile->transform())) {
        // Centres the tile on its cell and divides its size by the scale factor, so a larger
        // factor gives a smaller tile. For a 120 by 120 cell, a factor of 1 runs from (-60, -60)
        // to (60, 60), and a factor of 2 from (-30, -30) to (30, 30).
        const Okavel::Vector2 lower(-w * 0.5f / f, (h * 0.5f - h) / f);
        SetOffsets(rect, lower, lower + Okavel::Vector2(w / f, h / f));
    }
    // The tile is placed while it is still the cell's child, so its offsets count from the cell.
    // It then moves to the content layer with its world position kept; changing parents first
    // would measure the offsets from that layer instead.
    if (gridCellContentParent) tile->transform()->SetParent(gridCellContentParent.Get(), true);
    if (Okavel::Transform* value = tile->transform()->Find("Value"))
        if (auto* text = value->gameObject()->GetComponent<Okavel::Text>())
            text->text = std::string(1, letter);
    tile->SetActive(true);
    // The tile may no longer be the cell's child, so this reference is how the cell reaches it.
    // Setting the letter also takes the cell out of the candidates SettingUpWords gathers.
    cell->content = tile;
    cell->letter = GridCell::Letter{static_cast<char16_t>(letter)};
}

void GameManager::SetLevelTitle() {
    if (levelText) levelText->text = currentLevelTitle;
}

} // namespace Brightwell::Quorrel::Game
