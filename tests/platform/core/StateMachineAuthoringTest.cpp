// A state machine as a scene author writes one: turning on hidden panels,
// showing variables in labels, comparing, broadcasting, leaving states.
#include "SceneFixture.h"

#include "platform/core/StateMachine.h"

#include <gtest/gtest.h>

using namespace Okavel;
using namespace Okavel::Testing;

namespace {
// The stars screen: a hidden reward panel, a score label, and a second machine
// (the music) that hears broadcasts.
const char* starsScene = R"({"objects":[
  {"name":"Canvas","children":[
    {"name":"Reward","active":false,"children":[{"name":"Confetti","active":false}]},
    {"name":"Score","components":[{"type":"Recorder","label":"score"}]}]},
  {"name":"Music","components":[{"type":"StateMachine","states":{
     "Playing":{"transitions":{"Pause":"Quiet"}},"Quiet":{}}}]},
  {"name":"Flow","components":[{"type":"StateMachine",
    "variables":{"stars":2,"name":"小明"},
    "states":{
      "Counting":{"actions":[{"show":"stars","in":"Canvas/Score","format":"{} 顆星"}],
                  "exitActions":[{"set":"left","value":true}],
                  "transitions":{"Star":"Adding","Done":"Judging"}},
      "Adding":{"actions":[{"set":"stars","value":3},{"send":"Back"}],"transitions":{"Back":"Counting"}},
      "Judging":{"actions":[{"test":"stars","greater":2,"then":"Won","else":"Lost"}],
                 "transitions":{"Won":"Celebrating","Lost":"Counting"}},
      "Celebrating":{"actions":[{"activate":"Canvas/Reward"},{"activate":"Confetti"},
                                {"broadcast":"Pause"},{"show":"name","in":"Score"}]}}}]}]})";

struct StarsTest : SceneTest {
    StateMachine* flow = nullptr;
    StarsTest() {
        StateMachine::Globals().Clear();
        content.Scene("Stars", starsScene);
        engine.LoadSceneNow("Stars");
        engine.Step(0.01);
        flow = engine.Find("Flow")->GetComponent<StateMachine>();
    }
    std::string Label() { return engine.FindIncludingInactive("Canvas/Score")->GetComponent<Recorder>()->text; }
};
} // namespace

TEST(StateMachineAuthoring, StartsInTheFirstStateWrittenAndShowsVariablesInLabels) {
    StarsTest t;
    // "Counting" is written first though "Adding" sorts before it.
    EXPECT_EQ(t.flow->ActiveStateName(), "Counting");
    EXPECT_EQ(t.Label(), "2 顆星");
    t.flow->SendEvent("Star");
    EXPECT_EQ(t.flow->ActiveStateName(), "Counting");
    EXPECT_EQ(t.Label(), "3 顆星");
    EXPECT_TRUE(t.flow->Variables().GetBool("left")); // the exit action ran
}

TEST(StateMachineAuthoring, TestsCompareAndWinningTurnsOnHiddenPanelsAndTellsEveryMachine) {
    StarsTest t;
    auto* music = t.engine.Find("Music")->GetComponent<StateMachine>();
    t.flow->SendEvent("Done"); // 2 stars: not more than 2
    EXPECT_EQ(t.flow->ActiveStateName(), "Counting");
    EXPECT_FALSE(t.engine.FindIncludingInactive("Canvas/Reward")->activeSelf());
    t.flow->SendEvent("Star");
    t.flow->SendEvent("Done");
    EXPECT_EQ(t.flow->ActiveStateName(), "Celebrating");
    EXPECT_TRUE(t.engine.Find("Canvas/Reward") != nullptr);
    EXPECT_TRUE(t.engine.Find("Canvas/Reward/Confetti") != nullptr); // found by name while inactive
    EXPECT_EQ(music->ActiveStateName(), "Quiet");
    EXPECT_EQ(t.Label(), "小明");
}

TEST(StateMachineAuthoring, ComparisonsOfNumbersAndStrings) {
    struct Case {
        const char* test;
        bool expected;
    };
    const Case cases[] = {
        {R"({"test":"n","equals":3})", true},          {R"({"test":"n","equals":3.0})", true},
        {R"({"test":"n","notEquals":3})", false},      {R"({"test":"n","less":4})", true},
        {R"({"test":"n","greater":4})", false},        {R"({"test":"s","equals":"b"})", true},
        {R"({"test":"s","less":"c"})", true},          {R"({"test":"s","greater":"a"})", true},
        {R"({"test":"s","equals":3})", false},         {R"({"test":"missing","notEquals":1})", true},
        {R"({"test":"f","less":0.5})", true},          {R"({"test":"n","less":{"var":"big"}})", true},
        {R"({"test":"g","global":true})", true},       {R"({"test":"b","equals":false})", true},
    };
    for (auto& c : cases) {
        SceneTest t;
        StateMachine::Globals().Clear();
        std::string action = c.test;
        action.insert(action.size() - 1, R"(,"then":"Yes","else":"No")");
        t.content.Scene("T", std::string(R"({"objects":[{"name":"M","components":[{"type":"StateMachine",
            "variables":{"n":3,"s":"b","f":0.25,"big":10,"b":false},"globals":{"g":true},
            "states":{"Ask":{"actions":[)") + action + R"(],"transitions":{"Yes":"Yes","No":"No"}},"Yes":{},"No":{}}}]}]})");
        ASSERT_TRUE(t.engine.LoadSceneNow("T"));
        t.engine.Step(0.01);
        auto* m = t.engine.Find("M")->GetComponent<StateMachine>();
        EXPECT_EQ(m->ActiveStateName(), c.expected ? "Yes" : "No") << c.test;
    }
}
