#include "wordgame/game/RegisterTypes.h"

#include "wordgame/utility/RegisterTypes.h"

#include "wordgame/game/AutoScrollRect.h"
#include "wordgame/game/BlackArea.h"
#include "wordgame/game/Booster.h"
#include "wordgame/game/Cursor.h"
#include "wordgame/game/Dialog.h"
#include "wordgame/game/EscapeEvent.h"
#include "wordgame/game/GameManager.h"
#include "wordgame/game/GridCell.h"
#include "wordgame/game/GroupPointer.h"
#include "wordgame/game/GroupSlider.h"
#include "wordgame/game/HTPDialog.h"
#include "wordgame/game/Level.h"
#include "wordgame/game/Levels.h"
#include "wordgame/game/MissionBackground.h"
#include "wordgame/game/MissionButton.h"
#include "wordgame/game/Missions.h"
#include "wordgame/game/MissionsManager.h"
#include "wordgame/game/Progress.h"
#include "wordgame/game/SceneStartup.h"
#include "wordgame/game/Settings.h"
#include "wordgame/game/Timer.h"
#include "wordgame/game/UIEvents.h"
#include "wordgame/game/WinDialog.h"

namespace Brightwell::Quorrel::Game {

void RegisterTypes() {
    Brightwell::Quorrel::Utility::RegisterTypes();
    ::Okavel::TypeRegistry::AddAll<
        Brightwell::Quorrel::Game::AutoScrollRect,
        Brightwell::Quorrel::Game::BlackArea,
        Brightwell::Quorrel::Game::Booster,
        Brightwell::Quorrel::Game::Cursor,
        Brightwell::Quorrel::Game::Dialog,
        Brightwell::Quorrel::Game::EscapeEvent,
        Brightwell::Quorrel::Game::GameManager,
        Brightwell::Quorrel::Game::GridCell,
        Brightwell::Quorrel::Game::GroupPointer,
        Brightwell::Quorrel::Game::GroupSlider,
        Brightwell::Quorrel::Game::HTPDialog,
        Brightwell::Quorrel::Game::Level,
        Brightwell::Quorrel::Game::Levels,
        Brightwell::Quorrel::Game::MissionBackground,
        Brightwell::Quorrel::Game::MissionButton,
        Brightwell::Quorrel::Game::Missions,
        Brightwell::Quorrel::Game::MissionsManager,
        Brightwell::Quorrel::Game::Progress,
        Brightwell::Quorrel::Game::SceneStartup,
        Brightwell::Quorrel::Game::Settings,
        Brightwell::Quorrel::Game::Timer,
        Brightwell::Quorrel::Game::UIEvents,
        Brightwell::Quorrel::Game::WinDialog>();
}

} // namespace Brightwell::Quorrel::Game
