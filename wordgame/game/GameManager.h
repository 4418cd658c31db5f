#pragma once
// The game screen: builds the selected level's letter grid, reads the pointer
// every frame to let the learner spell the level's words letter by letter,
// keeps tries and lives, and writes a finished level to the progress records.
#include "wordgame/game/Dialog.h"
#include "wordgame/game/GridCell.h"
#include "wordgame/game/Mission.h"
#include "wordgame/utility/MissionData.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace Brightwell::Quorrel::Game {

class GameManager : public Okavel::Component {
    OKAVEL_COMPONENT(GameManager, Okavel::Component)
public:
    enum class ClickType { Began = 0, Moved = 1, Ended = 2, None = 3 };
    using Level = Mission::Level;
    using Word = Level::Word;

    static inline GameManager* instance = nullptr;

    // Templates: objects of the scene kept inactive and copied.
    Okavel::Ref<Okavel::GameObject> gridCellPrefab;
    float gridCellZPosition = 0;
    Okavel::Ref<Okavel::GameObject> gridCellChildPrefab;
    Okavel::Ref<Okavel::GameObject> cellContentPrefab;
    float cellContentScaleFactor = 1;
    float cellContentZPosition = -5;
    Okavel::Ref<Okavel::GameObject> grid;
    Okavel::Ref<Okavel::RectTransform> gridCellsRectTransform;
    Okavel::Ref<Okavel::Transform> gridCellsTransform;
    Okavel::Ref<Okavel::GameObject> gridCellCoverPrefab;
    Okavel::Ref<Okavel::Transform> gridCellCoverParent;
    Okavel::Ref<Okavel::Transform> gridCellContentParent;
    Okavel::Ref<Okavel::RectTransform> gridContainer;
    Okavel::Ref<Okavel::RectTransform> gridCellsAttachments;
    Okavel::Ref<Okavel::GameObject> explosionEffectPrefab;
    std::shared_ptr<Okavel::Sprite> bombSprite;
    std::string randomCharacters;
    Okavel::Ref<Okavel::GameObject> targetPrefab;
    Okavel::Ref<Okavel::Transform> targetsParent;
    std::string targetOutLineMaterial;
    Okavel::Ref<Okavel::Image> cursorTraget;
    Okavel::Ref<Okavel::Text> levelText;
    Okavel::Ref<Okavel::Image> livesImage;
    std::vector<std::shared_ptr<Okavel::Sprite>> boosterSprites;
    // Non-zero: the level is dealt from this seed, so it comes out the same every time.
    int randomSeed = 0;

    int numberOfRows = 0;
    int numberOfColumns = 0;
    std::vector<Okavel::Ref<GridCell>> gridCells;
    Level* currentLevel = nullptr;
    std::shared_ptr<Utility::MissionData> currentMissionData;
    std::shared_ptr<Utility::LevelData> currentLevelData;
    std::string currentLevelTitle;
    std::vector<Okavel::Ref<Okavel::GameObject>> targets;
    int currentLives = 0;
    int totalLives = 0;
    bool isRunning = false;

    int currentWordIndex = 0;
    int currentLetterIndex = 0;
    std::vector<int> currentSequence; // newest first
    Okavel::Ref<GridCell> currentGridCell;
    bool clickMoving = false;
    int currentTries = 0;
    Okavel::Ref<Okavel::Text> triesText;
    Okavel::Ref<Okavel::Text> wordText;
    Okavel::Ref<Dialog> wordDialog;
    bool enableCursorTarget = true;
    std::string alpha = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<std::shared_ptr<Okavel::AudioClip>> alpha_clips;
    Okavel::Vector2 tempClickPosition;
    Okavel::Ref<Okavel::Collider2D> tempCollider2D;

    // Level set-up.
    void CreateNewLevel();
    void ResetGameContents();
    void BuildTheGrid();
    void SettingUpWords();
    void CreateLetter(char letter, int gridcellIndex, Okavel::RectTransform* gridCellRectTransform);
    void SetLevelTitle();
    void RefreshGrid();

    // Selection and completion.
    void HandleInput();
    void RayCast(Okavel::Vector2 clickPosition, ClickType clickType);
    void GridCellClickBegan(GridCell* gridCell);
    void PlayAlphaSound(GridCell* gridCell);
    void OnWordComplete(const Word* word);
    Okavel::Routine PlayWordClip(const Word* word);
    void CheckLevelComplete();
    void SaveDataOnLevelComplete();
    void NextLevel();
    void PreviousLevel();
    void Pause();
    void Resume();
    void OnClickRelease();
    void IncreaseTries();
    void SetTriesText(int value);
    void EnableCursorTraget(Okavel::Vector3 postion);
    void DisableCursorTarget();

    // Timer, lives and boosters.
    void SetLivesFillValue(int value);
    void OnLivesEqualsZero();
    void OnTimeOut();
    void HelpUser();
    // Whether HelpUser would tap a cell now, so that a help booster is spent only then.
    bool CanHelpUser() const { return HelpCell() != nullptr; }
    void Vibrate();

    // The word dialog's continue control.
    void ContinueAfterWord();

    static void Describe(Okavel::TypeBuilder<GameManager>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    GridCell* HelpCell() const;
    static bool PointerOnDialog(Okavel::Vector2 pointer);
    bool _pressOnDialog = false;
    Mission* SelectedMission() const;
    void SetWordPanelWidth(float width);
    Okavel::GameObject* Copy(const Okavel::Ref<Okavel::GameObject>& prototype, Okavel::Transform* parent,
                             const std::string& name);
    // A tile of the given size, for callers that placed many and measured once.
    void CreateLetter(char letter, int gridcellIndex, Okavel::Vector2 tileSize);
    std::vector<Okavel::Ref<Okavel::GameObject>> _gridObjects; // cells, covers and tiles of this grid
    int _authoredLives = 0;
    // Where the cells layer stood before the grid was centred in it.
    Okavel::Vector2 _cellsAnchoredAtStart;
};

} // namespace Brightwell::Quorrel::Game

OKAVEL_ENUM_NAMES(Brightwell::Quorrel::Game::GameManager::ClickType,
                  {"Began", Brightwell::Quorrel::Game::GameManager::ClickType::Began},
                  {"Moved", Brightwell::Quorrel::Game::GameManager::ClickType::Moved},
                  {"Ended", Brightwell::Quorrel::Game::GameManager::ClickType::Ended},
                  {"None", Brightwell::Quorrel::Game::GameManager::ClickType::None})
