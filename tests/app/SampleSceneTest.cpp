// The shipped sample sign-in scene, run as okavel-headless runs it, against the
// account server with the demo learner.
#include "DemoLearnerServer.h"
#include "ShellFixture.h"

#include "app/shell/json_logOut.h"

#include <cstdlib>

namespace ShellTesting {
namespace {

using namespace Okavel::Accounts;

class SampleSignInScene : public ShellFixture {
protected:
    SampleSignInScene() : accounts(folder / "accounts.sqlite3", ShellSettings{}) {
        const char* source = std::getenv("OKAVEL_SOURCE_DIR");
        content = std::filesystem::path(source ? source : ".") / "content" / "shell";
        engine->SetContentRoot(content);
    }

    void RunScene() {
        ASSERT_TRUE(engine->LoadSceneNow("SignIn"));
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!engine->QuitRequested()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            engine->Step(1.0 / 60);
            if (engine->RunningRoutineCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::filesystem::path content;
    DemoLearnerServer accounts;
};

TEST_F(SampleSignInScene, SignsTheDemoLearnerInAndLetsThemBackInNextTime) {
    Okavel::MemoryLogSink log;
    RunScene();
    EXPECT_TRUE(log.Contains("SignIn: event \"SignedOut\" -> state \"SigningIn\"")) << log.All();
    EXPECT_TRUE(log.Contains("SignIn: event \"Correct\" -> state \"SignedIn\"")) << log.All();
    EXPECT_EQ(Store().GetInt("SaveAccount"), 1);
    EXPECT_EQ(accounts.server.Hits("/api/login"), 1);
    EXPECT_EQ(accounts.server.Hits("/api/chkToken"), 0) << "nobody had signed in on this device";

    log.Clear();
    engine = std::make_unique<Okavel::Engine>();
    engine->SetContentRoot(content);
    RunScene();
    EXPECT_TRUE(log.Contains("SignIn: event \"Correct\" -> state \"SignedIn\"")) << log.All();
    EXPECT_EQ(accounts.server.Hits("/api/login"), 1) << "the stored session was enough";
    EXPECT_EQ(accounts.server.Hits("/api/chkToken"), 1);
}

// The shared tablet: one child signs out, and the next start asks for a sign-in
// instead of opening the previous child's account.
TEST_F(SampleSignInScene, AfterASignOutTheNextStartAsksForASignIn) {
    RunScene();
    ASSERT_EQ(Store().GetInt("SaveAccount"), 1);
    engine = std::make_unique<Okavel::Engine>(); // the settings scene, later in the same run
    auto* settingsScene = engine->CreateObject("Settings")->AddComponent<Okavel::StateMachine>();
    auto* signOut = engine->CreateObject("SignOut")->AddComponent<json_logOut>();
    signOut->fsm = settingsScene;
    engine->Step(1.0 / 60); // copies the session from the globals, as the settings scene starts
    signOut->Entertoken();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (settingsScene->ReceivedEvents().empty()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine->Step(1.0 / 60);
    }
    EXPECT_EQ(settingsScene->ReceivedEvents(), std::vector<std::string>{"Quit"});
    EXPECT_EQ(accounts.store.FindSession(device->UniqueIdentifier()).state, SessionState::None)
        << "the server kept the session open";

    Okavel::MemoryLogSink log;
    engine = std::make_unique<Okavel::Engine>();
    ReopenStore();
    engine->SetContentRoot(content);
    RunScene();
    EXPECT_TRUE(log.Contains("SignIn: event \"SignedOut\" -> state \"SigningIn\"")) << log.All();
    EXPECT_EQ(accounts.server.Hits("/api/chkToken"), 0)
        << "the signed-out device asked the server to let it in";
    EXPECT_EQ(accounts.server.Hits("/api/login"), 2);
}

} // namespace
} // namespace ShellTesting
