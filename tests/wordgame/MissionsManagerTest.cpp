// The catalogue: renumbering, lookups, the single instance, the authored JSON.
#include "WordgameFixture.h"

#include "wordgame/game/MissionCatalogue.h"
#include "wordgame/utility/MissionsManagerUtil.h"

#include "platform/core/Errors.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneFile.h"

#include <gmock/gmock.h>

namespace Brightwell::Quorrel::Testing {
namespace {

using Game::MissionCatalogue;
using Mission = MissionsManager::Mission;
using Utility::MissionsManagerUtil;

// Exercises the mission catalogue as a live MissionsManager and as JSON turned into missions.
// Cases on the game fixture build a manager with Catalogue, or instantiate a whole scene, and then
// query the manager or its single instance. The plain TEST cases run without an engine and call
// MissionsManagerUtil or MissionCatalogue directly. Numbering happens in two stages: new or parsed
// entries carry ID -1, and Init later gives them their one-based position. The asset root in
// Resources is shared by the whole process, so cases that load pictures or clips set it before
// parsing and put it back to "content" afterwards.
class MissionsManagerTest : public WordgameTest {};

TEST_F(MissionsManagerTest, InitRenumbersWhateverWasAuthored) {
    // The list gives the level count of each mission, so {2, 1, 3} makes three missions and only
    // the third has a levels[2] to edit.
    MissionsManager* manager = Catalogue({2, 1, 3});
    manager->missions[0].ID = 7;
    manager->missions[1].ID = 3;
    manager->missions[2].ID = 9;
    manager->missions[2].levels[2].ID = 40;
    // Init takes the position in the list plus one and ignores the stored value: the level at
    // index 2 goes from 40 to 3, and a mission whose 3 would be a legal ID still becomes 2.
    manager->Init();
    EXPECT_EQ(manager->missions[0].ID, 1);
    EXPECT_EQ(manager->missions[1].ID, 2);
    EXPECT_EQ(manager->missions[2].ID, 3);
    EXPECT_EQ(manager->missions[2].levels[2].ID, 3);
}

TEST_F(MissionsManagerTest, LookupsReturnNoneForNothingSelectedAndRaiseOutsideTheList) {
    MissionsManager* manager = Catalogue({2, 0});
    // An ID of -1 means nothing is selected and gives null, whereas 0 and 3 raise because two
    // missions allow only 1 and 2.
    EXPECT_EQ(manager->GetMissionByID(-1), nullptr);
    EXPECT_EQ(manager->GetSelectedMission(), nullptr);
    EXPECT_EQ(manager->GetSelectedLevel(), nullptr);
    EXPECT_THROW(manager->GetMissionByID(3), Okavel::ArgumentOutOfRangeException);
    EXPECT_THROW(manager->GetMissionByID(0), Okavel::ArgumentOutOfRangeException);
    manager->selectedMissionID = 1;
    manager->selectedLevelID = 2;
    // Selected IDs are one-based, so mission 1 and level 2 lead to missions[0].levels[1].
    // Comparing addresses shows that the lookup returns the entry in the list and not a copy.
    EXPECT_EQ(manager->GetSelectedLevel(), &manager->missions[0].levels[1]);
    EXPECT_THROW(manager->GetCurrentMissionLevelByID(3), Okavel::ArgumentOutOfRangeException);
    // The selected level is still 2, which no level matches here. An empty list gives null instead
    // of raising, and the cleared mission list below behaves the same way.
    manager->selectedMissionID = 2;
    EXPECT_EQ(manager->GetSelectedLevel(), nullptr); // a mission without levels
    manager->missions.clear();
    EXPECT_EQ(manager->GetMissionByID(1), nullptr);
}

TEST_F(MissionsManagerTest, ALaterDuplicateIsRemovedAndTheFirstKeepsItsSelection) {
    MissionsManager* first = Catalogue({1});
    // The selection marks the first manager, so the last checks would notice if the newcomer had
    // taken over or reset it.
    first->selectedMissionID = 1;
    Okavel::GameObject::Create("Second")->AddComponent<MissionsManager>();
    // The checks wait for one frame, by which time the second object has to be gone from the
    // engine and not just passed over as the instance.
    engine->Step(1.0 / 60);
    EXPECT_EQ(MissionsManager::instance, first);
    EXPECT_EQ(MissionsManager::instance->selectedMissionID, 1);
    EXPECT_EQ(engine->Find("Second"), nullptr);
}

TEST_F(MissionsManagerTest, StarsAreCountedFromTheProgressInUse) {
    MissionsManager* manager = Catalogue({3, 2});
    // The progress is started after the catalogue exists, and its records are addressed below by
    // the same mission and level positions as the {3, 2} layout.
    DataManager* data = StartDataManager(DataManager::SerilizationMethod::KEY_VALUE_STORE);
    const LevelData::StarsNumber stars[] = {LevelData::StarsNumber::THREE, LevelData::StarsNumber::ZERO,
                                            LevelData::StarsNumber::TWO};
    for (int i = 0; i < 3; ++i)
        data->finalizedMissionsData[0]->levelsData[i]->starsNumber = stars[i];
    data->finalizedMissionsData[1]->levelsData[0]->starsNumber = LevelData::StarsNumber::ONE;
    // The first mission adds up to 3 + 0 + 2 = 5. The second has one star on its first level and
    // nothing set on the other, which brings the total over all missions to 6.
    EXPECT_EQ(manager->missions[0].GetStarsCount(), 5);
    EXPECT_EQ(manager->GetMissionsStarsCount(), 6);
}

TEST(MissionsManagerUtil, GrowsAndTrimsOnlyWithinTheLists) {
    Mission mission;
    EXPECT_EQ(MissionsManagerUtil::CreateNewLevel(nullptr), nullptr);
    Mission::Level* level = MissionsManagerUtil::CreateNewLevel(&mission);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->ID, -1);
    EXPECT_EQ(MissionsManagerUtil::CreateNewWord(nullptr), nullptr);
    // The returned word is the level's own entry, so text set through the pointer is what
    // level->words holds later.
    MissionsManagerUtil::CreateNewWord(level)->text = "A";
    MissionsManagerUtil::CreateNewWord(level)->text = "B";
    // With two words the valid indices are 0 and 1. Both -1 and 2 are ignored without an
    // exception, and the size stays at 2.
    MissionsManagerUtil::RemoveWord(-1, level);
    MissionsManagerUtil::RemoveWord(2, level);
    EXPECT_EQ(level->words.size(), 2u);
    // Removing index 0 moves the later words down, so "B" is then found at 0.
    MissionsManagerUtil::RemoveWord(0, level);
    EXPECT_EQ(level->words.at(0).text, "B");
    MissionsManagerUtil::RemoveLevelWords(level);
    EXPECT_TRUE(level->words.empty());
    // The mission has one level, so index 1 is just past the end and changes nothing; index 0 then
    // empties the list.
    MissionsManagerUtil::RemoveLevel(1, &mission);
    EXPECT_EQ(mission.levels.size(), 1u);
    MissionsManagerUtil::RemoveLevel(0, &mission);
    EXPECT_TRUE(mission.levels.empty());
}

// Uses the source folder named by the environment, or the working directory when the variable is
// unset, which gives "./content".
std::filesystem::path ContentRoot() {
    const char* source = std::getenv("OKAVEL_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

TEST(MissionCatalogue, TheShippedCatalogueLoadsCleanly) {
    // The shipped catalogue names its assets from the word game's own content folder.
    Okavel::Resources::SetRoot(ContentRoot() / "wordgame");
    Okavel::MemoryLogSink log;
    const auto missions = MissionCatalogue::Load(ContentRoot() / "wordgame/catalogue.json");
    // The root goes back before the first ASSERT, because a failing ASSERT leaves the test at once
    // and later tests would inherit the changed root.
    Okavel::Resources::SetRoot("content");
    ASSERT_TRUE(missions);
    EXPECT_EQ(log.All(), "");
    ASSERT_FALSE(missions->empty());
    for (const auto& mission : *missions) {
        EXPECT_FALSE(mission.levels.empty());
        for (const auto& level : mission.levels) {
            for (const auto& word : level.words) {
                EXPECT_FALSE(word.text.empty());
                EXPECT_NE(word.picture, nullptr);
                // The loader accepts a word without a clip, so this check asks more of the shipped
                // words than loading does.
                EXPECT_NE(word.clip, nullptr);
            }
        }
    }
}

TEST(MissionCatalogue, DefaultsFillWhatIsLeftOut) {
    // The picture path below starts with "wordgame/", so the root is the content folder itself and
    // not the game's folder inside it.
    Okavel::Resources::SetRoot(ContentRoot());
    Okavel::LoadContext context;
    context.file = "inline";
    const auto missions = MissionCatalogue::FromJson(
        Okavel::Json::parse(
            R"({"missions": [{"levels": [{"words": [{"text": "CAT", "picture": "wordgame/pictures/cat"}]}]}]})"),
        context);
    Okavel::Resources::SetRoot("content");
    EXPECT_THAT(context.errors, ::testing::IsEmpty());
    ASSERT_EQ(missions.size(), 1u);
    // Parsing alone does not number anything; the ID stays -1 until a manager runs Init.
    EXPECT_EQ(missions[0].ID, -1);
    EXPECT_EQ(missions[0].starsTimePeriod, 50);
    EXPECT_EQ(missions[0].numberOfCols, 7);
    EXPECT_EQ(missions[0].numberOfRows, 7);
    EXPECT_EQ(missions[0].levels.at(0).words.at(0).text, "CAT");
    // An asset's name is the last part of its path, here "cat" from "wordgame/pictures/cat".
    EXPECT_EQ(missions[0].levels.at(0).words.at(0).picture->name, "cat");
    EXPECT_EQ(missions[0].levels.at(0).words.at(0).clip, nullptr);
}

// What the game screen cannot build on is left out, each with its log line.
TEST(MissionCatalogue, BadEntriesAreReportedWithTheirPlaceAndLeftOut) {
    Okavel::Resources::SetRoot(ContentRoot());
    Okavel::LoadContext context;
    context.file = "bad.json";
    // The first mission's four levels hold only bad words, no words, too many letters, and a mix
    // of good and bad. The second mission has sizes out of range, and the third entry is not an
    // object.
    const auto missions = MissionCatalogue::FromJson(Okavel::Json::parse(R"({"missions": [
        {"numberOfCols": "7", "colour": 1, "levels": [
            {"words": [{"text": "cat", "picture": "wordgame/pictures/cat"},
                       {"text": "DOG", "picture": "wordgame/pictures/none"},
                       {"text": "CAT", "picture": "../../etc/passwd"}]},
            {"words": []},
            {"words": [{"text": "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ", "picture": "wordgame/pictures/cat"},
                       {"text": "CAT", "picture": "wordgame/pictures/cat"}]},
            {"words": [{"text": "MOON", "picture": "wordgame/pictures/moon"},
                       {"text": "CAT"},
                       {"picture": "wordgame/pictures/cat"},
                       {"text": "DOG", "picture": null},
                       {"text": "CAT", "picture": "wordgame/pictures/cat", "clip": "wordgame/clips/none"},
                       {"text": "STAR", "picture": "wordgame/pictures/moon"}]}]},
        {"numberOfCols": 1000000, "numberOfRows": 1000000,
         "levels": [{"words": [{"text": "DOG", "picture": "wordgame/pictures/dog"}]}]},
        "not a mission"]})"),
                                                     context);
    Okavel::Resources::SetRoot("content");
    // The matcher wants exactly this set in any order. The 49 cells are the default 7 by 7, since
    // "7" as a string is rejected. The 52 letters are the long word alone: "CAT" repeats its
    // picture and is dropped before the letters are counted.
    EXPECT_THAT(
        context.errors,
        ::testing::UnorderedElementsAre(
            "bad.json: missions[0]: unknown key 'colour'",
            "bad.json: missions[0].numberOfCols: expected an integer",
            "bad.json: missions[0].levels[0].words[0].text: 'cat' is not a word of capital letters A to Z",
            "bad.json: missions[0].levels[0].words[1].picture: missing asset 'wordgame/pictures/none'",
            "bad.json: missions[0].levels[0].words[2].picture: '../../etc/passwd' is not a path inside the "
            "content folder",
            "bad.json: missions[0].levels[0]: a level needs at least one word",
            "bad.json: missions[0].levels[1]: a level needs at least one word",
            "bad.json: missions[0].levels[2]: picture 'cat' is used by two words of the level",
            "bad.json: missions[0].levels[2]: 52 letters do not fit the 49 cells of the grid",
            "bad.json: missions[0].levels[3].words[1]: a word needs a picture",
            "bad.json: missions[0].levels[3].words[2]: a word needs a text",
            "bad.json: missions[0].levels[3].words[3]: a word needs a picture",
            "bad.json: missions[0].levels[3].words[4].clip: missing asset 'wordgame/clips/none'",
            "bad.json: missions[0].levels[3]: picture 'moon' is used by two words of the level",
            "bad.json: missions[1].numberOfCols: 1000000 is outside 1..20",
            "bad.json: missions[1].numberOfRows: 1000000 is outside 1..20",
            "bad.json: missions[2]: expected an object"));
    ASSERT_EQ(missions.size(), 2u);
    // Levels 0 to 2 are dropped, so the level authored at index 3 is now at index 0. Of its six
    // words only "MOON" and the second "CAT" remain.
    ASSERT_EQ(missions[0].levels.size(), 1u);
    const auto& words = missions[0].levels[0].words;
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].text, "MOON");
    EXPECT_EQ(words[1].text, "CAT"); // a word without its clip still plays
    EXPECT_EQ(words[1].clip, nullptr);
    // A size outside 1..20 falls back to the default 7 and is not clamped to 20; the mission and
    // its level are kept.
    EXPECT_EQ(missions[1].numberOfCols, 7);
    EXPECT_EQ(missions[1].numberOfRows, 7);
    ASSERT_EQ(missions[1].levels.size(), 1u);
}

TEST(MissionCatalogue, AMissingOrBrokenFileGivesNothing) {
    Okavel::MemoryLogSink log;
    EXPECT_FALSE(MissionCatalogue::Load("/nonexistent/catalogue.json"));
    TemporaryFolder folder;
    WriteFile(folder.Path() / "broken.json", "{\"missions\": [");
    EXPECT_FALSE(MissionCatalogue::Load(folder.Path() / "broken.json"));
    EXPECT_THAT(log.All(), ::testing::HasSubstr("not a JSON document"));
}

} // namespace
} // namespace Brightwell::Quorrel::Testing

namespace Brightwell::Quorrel::Testing {
namespace {

// Adds nothing to the base fixture; it gives the cases that go through scene loading a suite of
// their own.
class MissionsSceneTest : public WordgameTest {};

TEST_F(MissionsSceneTest, AScenePointsAtTheCatalogueFileOrHoldsItsOwnMissions) {
    // The word game's scenes name their assets from its own content folder.
    engine->SetContentRoot(ContentRoot() / "wordgame");
    Okavel::Resources::SetRoot(ContentRoot() / "wordgame");
    Okavel::SceneFile::Instantiate(*engine, Okavel::Json::parse(R"({"objects": [
        {"name": "Catalogue", "components": [{"type": "MissionsManager", "catalogue": "catalogue"}]},
        {"name": "Progress", "components": [{"type": "DataManager", "serilizationMethod": "XML"}]}]})"),
                                   "inline");
    // The first frame lets both components start; the progress records and the XML file are
    // checked only after it.
    engine->Step(1.0 / 60);
    ASSERT_NE(MissionsManager::instance, nullptr);
    ASSERT_EQ(MissionsManager::instance->missions.size(), 3u);
    ASSERT_EQ(MissionsManager::instance->missions[1].levels.size(), 10u);
    EXPECT_EQ(MissionsManager::instance->missions[1].levels[9].ID, 10);
    ASSERT_NE(DataManager::instance, nullptr);
    EXPECT_EQ(DataManager::instance->serilizationMethod, DataManager::SerilizationMethod::XML);
    // There is one progress record for each of the catalogue's three missions.
    EXPECT_EQ(DataManager::instance->finalizedMissionsData.size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Quorrel.xml"));

    // The first manager would win over a second one, so the engine is restarted before the next
    // scene. Clearing the log limits the final scan to that scene.
    Restart();
    log.Clear();
    Okavel::Resources::SetRoot(ContentRoot());
    Okavel::SceneFile::Instantiate(*engine, Okavel::Json::parse(R"({"objects": [
        {"name": "Catalogue", "components": [{"type": "MissionsManager", "missions": [
            {"ID": 9, "starsTimePeriod": 30, "levels": [{"words": [{"text": "SUN", "picture": "wordgame/pictures/sun"}]}]}]}]}]})"),
                                   "inline");
    Okavel::Resources::SetRoot("content");
    ASSERT_NE(MissionsManager::instance, nullptr);
    ASSERT_EQ(MissionsManager::instance->missions.size(), 1u);
    // The authored 9 is replaced by the position, while starsTimePeriod keeps its authored 30. No
    // frame has been stepped, so the numbering is done by the time Instantiate returns.
    EXPECT_EQ(MissionsManager::instance->missions[0].ID, 1);
    EXPECT_EQ(MissionsManager::instance->missions[0].starsTimePeriod, 30);
    for (const auto& entry : log.Entries())
        EXPECT_NE(entry.level, Okavel::LogLevel::Error) << entry.text;
}

} // namespace
} // namespace Brightwell::Quorrel::Testing
