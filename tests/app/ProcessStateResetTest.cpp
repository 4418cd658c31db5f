// What a screen or a test changes for the whole process is put back by the one
// reset, registered beside the state itself, so no fixture puts it back by hand.
#include "app/shell/LocalClock.h"
#include "app/shell/ShellSettings.h"
#include "wordgame/game/Missions.h"
#include "wordgame/game/Settings.h"
#include "wordgame/utility/DataManager.h"

#include "platform/core/ProcessState.h"
#include "platform/ui/Physics2D.h"
#include "platform/ui/SystemCursor.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcessStateReset, PutsBackTheAppsAndTheWordGamesState) {
    ShellSettings changed;
    changed.courseCode = "0000000000000";
    ShellSettings::SetCurrent(changed);
    LocalClock::SetSource([] { return *LocalDateTime::FromParts(2030, 1, 1, 0, 0, 0, 0); });
    Brightwell::Quorrel::Game::Missions::lastSelectedGroup = 3;
    Brightwell::Quorrel::Game::Settings::vibrationEnabled = false;
    Brightwell::Quorrel::Utility::DataManager::saveAllKeyValues = true;
    Okavel::Physics2D::gravity = Okavel::Vector2{0, 0};
    Okavel::SystemCursor::SetVisible(false);

    Okavel::ProcessState::Reset();

    EXPECT_EQ(ShellSettings::Current().courseCode, ShellSettings().courseCode);
    EXPECT_NE(LocalClock::Now().Year(), 2030);
    EXPECT_EQ(Brightwell::Quorrel::Game::Missions::lastSelectedGroup, 0);
    EXPECT_TRUE(Brightwell::Quorrel::Game::Settings::vibrationEnabled);
    EXPECT_FALSE(Brightwell::Quorrel::Utility::DataManager::saveAllKeyValues);
    EXPECT_FLOAT_EQ(Okavel::Physics2D::gravity.y, -9.81f);
    EXPECT_TRUE(Okavel::SystemCursor::visible());
}

} // namespace
