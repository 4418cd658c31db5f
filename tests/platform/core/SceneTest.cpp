#include "SceneFixture.h"

#include <gtest/gtest.h>

using namespace Okavel;
using namespace Okavel::Testing;
using Lines = std::vector<std::string>;

TEST(SceneChange, ReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
    SceneTest t;
    t.content.Scene("One", R"({"objects":[{"name":"a","components":[{"type":"Recorder","label":"a"}]}]})");
    t.content.Scene("Two", R"({"objects":[{"name":"b","components":[{"type":"Recorder","label":"b"}]}]})");
    ASSERT_TRUE(t.engine.LoadSceneNow("One"));
    auto* keeper = t.Make("keeper");
    DontDestroyOnLoad(keeper->gameObject());
    std::vector<std::string> loaded;
    int id = t.engine.AddSceneLoadedListener([&](const SceneInfo& s) {
        loaded.push_back(s.name);
        t.journal.Add("loaded " + s.name);
    });
    t.engine.Step(0.01);
    t.journal.Take();
    keeper->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        t.engine.LoadScene("Two");
    };
    t.engine.Step(0.01);
    EXPECT_EQ(t.journal.Take(), (Lines{"a.Update", "keeper.Update", "a.LateUpdate", "keeper.LateUpdate", "a.OnDisable",
                                       "a.OnDestroy", "b.Awake", "b.OnEnable", "loaded Two"}));
    EXPECT_EQ(loaded, (Lines{"Two"}));
    EXPECT_EQ(t.engine.ActiveScene().name, "Two");
    EXPECT_NE(t.engine.Find("keeper"), nullptr);
    EXPECT_EQ(t.engine.Find("a"), nullptr);
    t.engine.RemoveSceneLoadedListener(id);
    t.engine.LoadScene("One");
    t.engine.Step(0.01);
    EXPECT_EQ(loaded.size(), 1u);
}

TEST(SceneChange, AMissingSceneKeepsTheCurrentOne) {
    SceneTest t;
    MemoryLogSink sink;
    t.content.Scene("One", R"({"objects":[{"name":"a"}]})");
    ASSERT_TRUE(t.engine.LoadSceneNow("One"));
    t.engine.LoadScene("Nowhere");
    t.engine.Step(0.01);
    EXPECT_EQ(t.engine.ActiveScene().name, "One");
    EXPECT_NE(t.engine.Find("a"), nullptr);
    EXPECT_TRUE(sink.Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
}
