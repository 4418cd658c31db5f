#include "SceneFixture.h"

#include "platform/core/StateMachine.h"

#include <gtest/gtest.h>

using namespace Okavel;
using namespace Okavel::Testing;

namespace {
// A machine that calls a component, which answers with an event after a while.
const char* loginScene = R"({"objects":[
  {"name":"Login","components":[
    {"type":"Recorder","label":"login"},
    {"type":"StateMachine","fsmName":"Login","startState":"Idle",
     "variables":{"LogString":"","tries":0},
     "globals":{"APPLanguageTW":true},
     "globalTransitions":{"Reset":"Idle"},
     "states":{
       "Idle":{"actions":[{"set":"LogString","value":"ready"},{"call":"self","operation":"Ping"}],
               "transitions":{"Go":"Waiting"}},
       "Waiting":{"actions":[{"wait":0.5,"then":"Timeout"},{"setGlobal":"token","value":"t"}],
                  "transitions":{"Correct":"Done","Timeout":"Failed"}},
       "Failed":{"actions":[{"test":"APPLanguageTW","global":true,"equals":true,"then":"Reset"}],
                 "transitions":{}},
       "Done":{"actions":[{"log":"signed in"}]}}}]}]})";

struct MachineTest : SceneTest {
    StateMachine* fsm = nullptr;
    MachineTest() {
        StateMachine::Globals().Clear();
        content.Scene("Login", loginScene);
        engine.LoadSceneNow("Login");
        fsm = engine.Find("Login")->GetComponent<StateMachine>();
    }
};
} // namespace

TEST(StateMachine, EntersItsStartStateAtStartAndRunsTheActions) {
    MachineTest t;
    ASSERT_NE(t.fsm, nullptr);
    t.engine.Step(0.01);
    EXPECT_EQ(t.fsm->ActiveStateName(), "Idle");
    EXPECT_EQ(t.fsm->Variables().GetString("LogString"), "ready");
    EXPECT_TRUE(StateMachine::Globals().GetBool("APPLanguageTW"));
    auto lines = t.journal.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "login.Ping"), lines.end());
}

TEST(StateMachine, EventsMoveItAndUnhandledOnesAreIgnored) {
    MachineTest t;
    MemoryLogSink sink;
    t.engine.Step(0.01);
    t.fsm->SendEvent("Correct"); // not handled in Idle
    EXPECT_EQ(t.fsm->ActiveStateName(), "Idle");
    t.fsm->SendEvent("Go");
    EXPECT_EQ(t.fsm->ActiveStateName(), "Waiting");
    EXPECT_EQ(StateMachine::Globals().GetString("token"), "t");
    t.fsm->SendEvent("Correct");
    EXPECT_EQ(t.fsm->ActiveStateName(), "Done");
    EXPECT_TRUE(t.fsm->IsFinished());
    EXPECT_TRUE(sink.Contains("Login: event \"Correct\" -> state \"Done\""));
    EXPECT_TRUE(sink.Contains("Login: signed in"));
}

TEST(StateMachine, WaitsRunOnTheClockAndAreCancelledByLeaving) {
    MachineTest t;
    t.engine.Step(0.01);
    t.fsm->SendEvent("Go");
    t.engine.StepFrames(49, 0.01);
    EXPECT_EQ(t.fsm->ActiveStateName(), "Waiting");
    t.engine.Step(0.01);
    // Timeout → Failed, whose test sends the global transition back to Idle.
    EXPECT_EQ(t.fsm->ActiveStateName(), "Idle");
    t.fsm->SendEvent("Go");
    t.fsm->SendEvent("Reset");
    t.engine.StepFrames(60, 0.01);
    EXPECT_EQ(t.fsm->ActiveStateName(), "Idle");
}

TEST(StateMachine, VariablesKeepTheTypeOfTheirLastWrite) {
    FsmVariables v;
    v.SetInt("secondsInt", 5);
    EXPECT_EQ(v.GetInt("secondsInt"), 5);
    EXPECT_EQ(v.GetString("secondsInt"), "");
    v.SetString("secondsInt", "x");
    EXPECT_EQ(v.GetInt("secondsInt"), 0);
    EXPECT_FALSE(v.GetBool("missing"));
}

TEST(StateMachine, BadDefinitionsAreReportedAgainstTheFile) {
    SceneTest t;
    MemoryLogSink sink;
    t.content.Scene("Bad", R"({"objects":[{"name":"M","components":[{"type":"StateMachine","startState":"Nowhere",
        "states":{"A":{"actions":[{"dance":1}],"transitions":{"E":"Missing"}}}}]}]})");
    t.engine.LoadSceneNow("Bad");
    t.engine.Step(0.01);
    EXPECT_TRUE(sink.Contains("M > StateMachine: unknown start state 'Nowhere'")) << sink.All();
    EXPECT_TRUE(sink.Contains("M > StateMachine.states.A.transitions: transition 'E' leads to an unknown state")) << sink.All();
    EXPECT_TRUE(sink.Contains("M > StateMachine.states.A.actions[0]: unknown action")) << sink.All();
}
