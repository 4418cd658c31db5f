// What a broken or hostile scene file cannot do: abort the program with a JSON
// type error, overflow the stack, grow without bound, or hang a frame.
#include "SceneFixture.h"

#include "platform/core/SceneFile.h"
#include "platform/core/StateMachine.h"

#include <gtest/gtest.h>

using namespace Okavel;
using namespace Okavel::Testing;

namespace {
std::string MachineWith(const std::string& action) {
    return R"({"objects":[{"name":"Flow","components":[{"type":"StateMachine","states":{"A":{"actions":[)" + action +
           R"(,{"log":"still here"}]}}}]},{"name":"Fine"}]})";
}
} // namespace

TEST(SceneLimits, WronglyTypedValuesAreReportedAndSkipped) {
    struct Case {
        const char* what;
        std::string scene;
        const char* logged;
    };
    const Case cases[] = {
        {"object name", R"({"objects":[{"name":5},{"name":"Fine"}]})", "'name' must be a string"},
        {"transform type", R"({"objects":[{"name":"T","transform":{"type":5}},{"name":"Fine"}]})",
         "a transform's 'type' must be a type name"},
        {"tag", R"({"objects":[{"name":"T","tag":[1]},{"name":"Fine"}]})", "'tag' must be a string"},
        {"id", R"({"objects":[{"name":"T","id":{}},{"name":"Fine"}]})", "'id' must be a string"},
        {"enabled", R"({"objects":[{"name":"T","components":[{"type":"Recorder","enabled":3}]},{"name":"Fine"}]})",
         "'enabled' must be a boolean"},
        {"template name", R"({"objects":[{"template":7},{"name":"Fine"}]})", "'template' must be a resource path"},
        {"set", MachineWith(R"({"set":5})"), "'set' must name something"},
        {"send", MachineWith(R"({"send":5})"), "'send' must name something"},
        {"call operation", MachineWith(R"({"call":"Flow","operation":5})"), "a call needs an \"operation\" name"},
        {"send delay", MachineWith(R"({"send":"x","delay":"soon"})"), "'delay' must be a number of seconds"},
        {"loadScene", MachineWith(R"({"loadScene":[]})"), "'loadScene' must name something"},
        {"wait", MachineWith(R"({"wait":"long"})"), "'wait' must be a number of seconds"},
        {"test operand kind", MachineWith(R"({"test":"x","then":3})"), "'then' must be a string"},
        {"activate value", MachineWith(R"({"activate":"Fine","value":"yes"})"), "'value' must be true or false"},
        {"two kinds", MachineWith(R"({"set":"a","send":"b"})"), "an action has one kind"},
        {"action not object", MachineWith(R"(7)"), "an action must be an object"},
        {"call arguments", MachineWith(R"({"call":"Flow","operation":"SendEvent","arguments":5})"),
         "'arguments' must be a list"},
        {"show target", MachineWith(R"({"show":"x","in":4})"), "'in' must name something"},
        {"variables", R"({"objects":[{"name":"Flow","components":[{"type":"StateMachine","variables":[1],
           "states":{"A":{}}}]},{"name":"Fine"}]})", "'variables' must be an object"},
    };
    for (auto& c : cases) {
        SceneTest t;
        MemoryLogSink log;
        t.content.Scene("Bad", c.scene);
        ASSERT_TRUE(t.engine.LoadSceneNow("Bad")) << c.what;
        t.engine.StepFrames(2, 0.01);
        EXPECT_TRUE(log.Contains(c.logged)) << c.what << "\n" << log.All();
        EXPECT_NE(t.engine.Find("Fine"), nullptr) << c.what;
    }
}

TEST(SceneLimits, DeeplyNestedValuesRefuseTheFile) {
    SceneTest t;
    MemoryLogSink log;
    const int depth = 100000;
    std::string nested = std::string(depth, '[') + std::string(depth, ']');
    t.content.Scene("Deep", MachineWith(R"({"log":)" + nested + "}"));
    EXPECT_FALSE(t.engine.LoadSceneNow("Deep"));
    EXPECT_TRUE(log.Contains("values nest deeper than")) << log.All();
    // Nesting within the limit still loads.
    std::string shallow = std::string(50, '[') + std::string(50, ']');
    t.content.Scene("Shallow", MachineWith(R"({"log":)" + shallow + "}"));
    EXPECT_TRUE(t.engine.LoadSceneNow("Shallow"));
}

TEST(SceneLimits, TemplatesCannotIncludeThemselvesNorGrowWithoutBound) {
    SceneTest t;
    MemoryLogSink log;
    t.content.Write("templates/Loop.json",
                    R"({"object":{"name":"Loop","children":[{"template":"templates/Loop"},{"template":"templates/Loop"}]}})");
    t.content.Scene("Loop", R"({"objects":[{"template":"templates/Loop"}]})");
    ASSERT_TRUE(t.engine.LoadSceneNow("Loop"));
    EXPECT_TRUE(log.Contains("template 'templates/Loop' includes itself")) << log.All();
    EXPECT_LE(t.engine.objects().size(), 3u);

    // Seventeen levels of two copies each would make 262 142 objects.
    for (int level = 0; level < 17; ++level)
        t.content.Write("templates/L" + std::to_string(level) + ".json",
                        R"({"object":{"name":"L","children":[{"template":"templates/L)" + std::to_string(level + 1) +
                            R"("},{"template":"templates/L)" + std::to_string(level + 1) + R"("}]}})");
    t.content.Write("templates/L17.json", R"({"object":{"name":"Leaf"}})");
    t.content.Scene("Wide", R"({"objects":[{"template":"templates/L0"}]})");
    ASSERT_TRUE(t.engine.LoadSceneNow("Wide"));
    EXPECT_TRUE(log.Contains("objects in one load; the rest are left out")) << log.All();
    EXPECT_LE(t.engine.objects().size(), SceneFile::kMaxObjects);
}

TEST(SceneLimits, AStateCycleSpreadsOverFramesInsteadOfHangingOne) {
    SceneTest t;
    MemoryLogSink log;
    t.content.Scene("Cycle", R"({"objects":[{"name":"Flow","components":[{"type":"StateMachine",
        "states":{"A":{"actions":[{"send":"ToB"}],"transitions":{"ToB":"B"}},
                  "B":{"actions":[{"send":"ToA"}],"transitions":{"ToA":"A"}}}}]}]})");
    ASSERT_TRUE(t.engine.LoadSceneNow("Cycle"));
    t.engine.StepFrames(10, 0.01);
    auto* fsm = t.engine.Find("Flow")->GetComponent<StateMachine>();
    EXPECT_LE(fsm->ReceivedEvents().size(), StateMachine::kReceivedKept);
    int warnings = 0;
    for (auto& e : log.Entries())
        if (e.text.find("transitions in one frame") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}
