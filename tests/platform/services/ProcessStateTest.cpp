// The one quit flag, and the one place that resets process-wide state.
#include "../../support/TemporaryFolder.h"

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneFile.h"
#include "platform/core/StateMachine.h"
#include "platform/services/HeadlessDevice.h"
#include "platform/services/KeyValueStore.h"

#include <gtest/gtest.h>

using namespace Okavel;

TEST(QuitFlag, TheDeviceAndTheEngineShareOneFlagAndANewEngineStartsClear) {
    ProcessState::Scope fresh;
    Testing::TemporaryFolder folder;
    Device::SetCurrent(std::make_unique<HeadlessDevice>(folder.Path()));
    {
        Engine engine;
        EXPECT_FALSE(engine.QuitRequested());
        Device::Current().Quit(); // a script's Application.Quit
        EXPECT_TRUE(engine.QuitRequested()); // what the window loop reads
    }
    {
        Engine engine;
        EXPECT_FALSE(Device::Current().QuitRequested());
        auto document = SceneFile::Parse(R"({"objects":[{"name":"Flow","components":[{"type":"StateMachine",
            "states":{"Bye":{"actions":[{"quit":true}]}}}]}]})", "quit.json");
        ASSERT_TRUE(document);
        SceneFile::Instantiate(engine, *document, "quit.json");
        engine.Step(0.01);
        EXPECT_TRUE(Device::Current().QuitRequested()); // what the headless runner reads
    }
    Device::SetCurrent(nullptr);
}

TEST(ProcessStateReset, PutsBackWhatTestsAndScenesChange) {
    Testing::TemporaryFolder folder;
    Device::SetCurrent(std::make_unique<HeadlessDevice>(folder.Path()));
    KeyValueStore::Default().SetInt("x", 1);
    StateMachine::Globals().SetInt("score", 3);
    Resources::SetRoot(folder.Path());
    {
        Engine engine;
        engine.Quit();
        EXPECT_THROW(ProcessState::Reset(), InvalidOperationException);
    }
    ProcessState::Reset();
    EXPECT_FALSE(Device::HasCurrent());
    EXPECT_FALSE(StateMachine::Globals().Has("score"));
    EXPECT_EQ(Resources::Root(), std::filesystem::path("content"));
    EXPECT_FALSE(QuitRequest::Requested());
    // The default store was let go with its device: the next one opens on the new device's folder.
    Testing::TemporaryFolder other;
    Device::SetCurrent(std::make_unique<HeadlessDevice>(other.Path()));
    EXPECT_EQ(KeyValueStore::Default().GetInt("x"), 0);
    KeyValueStore::Default().SetInt("y", 2);
    EXPECT_TRUE(KeyValueStore::Default().Save());
    EXPECT_TRUE(std::filesystem::exists(other.Path() / "prefs.sqlite"));
    ProcessState::Reset();
}
