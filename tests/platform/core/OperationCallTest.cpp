// Operations called from scene files: listeners, event lists and state
// machines, with several arguments, object arguments, overloads, a chosen
// component and results kept in variables.
#include "SceneFixture.h"

#include "platform/core/Record.h"
#include "platform/core/StateMachine.h"

#include <gtest/gtest.h>

using namespace Okavel;
using namespace Okavel::Testing;

namespace {

// A record with an event of its own, as a spoken command has.
struct Cue {
    std::string name;
    EventList<> onCue;
    static void Describe(RecordBuilder<Cue>& r) { r.Field("name", &Cue::name).Field("onCue", &Cue::onCue); }
};

// Stands for the book audio, the menu panels and the two players of the screens.
class Booklet : public Component {
    OKAVEL_COMPONENT(Booklet, Component)
public:
    static inline std::vector<std::string>* heard = nullptr;
    EventList<> onTap;
    EventList<int> onPick;
    std::vector<Cue> cues;

    void StartAudio(std::string options, std::string text, std::string unit) {
        Hear("BookText/" + unit + "/" + options + "/" + text);
    }
    void ScaleOpen(Ref<GameObject> panel) { Hear("open " + (panel ? panel->name : std::string("null"))); }
    void ScaleOpen(std::vector<Ref<GameObject>> panels) {
        std::string all;
        for (auto& p : panels) all += (p ? p->name : std::string("null")) + ";";
        Hear("open all " + all);
    }
    void Play() { Hear("booklet play"); }
    void Page(int number) { Hear("page " + std::to_string(number)); }
    bool HasPage(int number) const { return number < 3; }
    int Twice(int number) { return 2 * number; }

    static void Describe(TypeBuilder<Booklet>& t) {
        t.Event("onTap", &Booklet::onTap)
            .Event("onPick", &Booklet::onPick)
            .Field("cues", &Booklet::cues)
            .Operation("StartAudio", &Booklet::StartAudio)
            .Operation("ScaleOpen", static_cast<void (Booklet::*)(Ref<GameObject>)>(&Booklet::ScaleOpen))
            .Operation("ScaleOpen",
                       static_cast<void (Booklet::*)(std::vector<Ref<GameObject>>)>(&Booklet::ScaleOpen))
            .Operation("Play", &Booklet::Play)
            .Operation("Page", &Booklet::Page)
            .Operation("HasPage", &Booklet::HasPage)
            .Operation("Twice", &Booklet::Twice);
    }

private:
    void Hear(const std::string& what) {
        if (heard) heard->push_back(what);
    }
};
OKAVEL_REGISTER(Booklet)
// A test's own objects are linked whole, so its types may register as it starts.
[[maybe_unused]] const bool registeredBooklet = (::Okavel::TypeRegistry::AddAll<Booklet>(), true);

class Film : public Component {
    OKAVEL_COMPONENT(Film, Component)
public:
    void Play() {
        if (Booklet::heard) Booklet::heard->push_back("film play");
    }
    static void Describe(TypeBuilder<Film>& t) { t.Operation("Play", &Film::Play); }
};
OKAVEL_REGISTER(Film)
// A test's own objects are linked whole, so its types may register as it starts.
[[maybe_unused]] const bool registeredFilm = (::Okavel::TypeRegistry::AddAll<Film>(), true);

struct CallTest : SceneTest {
    std::vector<std::string> heard;
    MemoryLogSink log;
    CallTest() {
        Booklet::heard = &heard;
        StateMachine::Globals().Clear();
    }
    ~CallTest() { Booklet::heard = nullptr; }
    GameObject* Load(const std::string& json) {
        content.Scene("S", json);
        engine.LoadSceneNow("S");
        engine.Step(0.01);
        return engine.FindIncludingInactive("Book");
    }
    int LogCount(const std::string& part) const {
        int n = 0;
        for (auto& e : log.Entries())
            if (e.text.find(part) != std::string::npos) ++n;
        return n;
    }
};

const char* bookScene = R"({"objects":[
  {"name":"Panel","id":"bigscroll","active":false},
  {"name":"Other","id":"other"},
  {"name":"Book","components":[
    {"type":"Booklet","onTap":[
       {"target":"Book","operation":"StartAudio","arguments":["A","p01","Unit3"]},
       {"target":"Book","operation":"ScaleOpen","arguments":["#bigscroll"]},
       {"target":"Book","operation":"ScaleOpen","argument":["#bigscroll","Other"]},
       {"target":"Book","operation":"Play","component":"Film"}],
     "onPick":[{"target":"Book","operation":"Page"}]},
    {"type":"Film"},
    {"type":"StateMachine","startState":"Ready",
     "variables":{"options":"B","page":2,"has":false},
     "globals":{"unit":"Unit5"},
     "states":{
       "Ready":{"actions":[
          {"call":"self","operation":"StartAudio","arguments":["A",{"var":"page"},{"global":"unit"}]},
          {"call":"self","operation":"StartAudio","arguments":[{"var":"options"},"p02",{"global":"unit"}]},
          {"call":"self","operation":"HasPage","arguments":[{"var":"page"}],"result":"has"},
          {"call":"self","operation":"Twice","argument":21,"result":"doubled"},
          {"call":"self","operation":"ScaleOpen","argument":"Panel"},
          {"call":"self","operation":"Play","component":"Booklet"},
          {"test":"has","equals":true,"then":"Yes","else":"No"}],
        "transitions":{"Yes":"Fine","No":"Missing"}},
       "Fine":{},"Missing":{}}}]}]})";

} // namespace

TEST(OperationCall, ListenersPassSeveralArgumentsObjectsAndChooseOverloadAndComponent) {
    CallTest t;
    GameObject* book = t.Load(bookScene);
    ASSERT_NE(book, nullptr);
    t.heard.clear();
    book->GetComponent<Booklet>()->onTap.Invoke();
    EXPECT_EQ(t.heard, (std::vector<std::string>{"BookText/Unit3/A/p01", "open Panel", "open all Panel;Other;",
                                                  "film play"}));
    t.heard.clear();
    book->GetComponent<Booklet>()->onPick.Invoke(7); // the event's own argument
    EXPECT_EQ(t.heard, (std::vector<std::string>{"page 7"}));
}

TEST(OperationCall, StateMachineCallsTakeVariablesAndGlobalsAndKeepResults) {
    CallTest t;
    GameObject* book = t.Load(bookScene);
    ASSERT_NE(book, nullptr);
    // A string parameter given a number does not read; that call is reported.
    EXPECT_EQ(t.heard, (std::vector<std::string>{"BookText/Unit5/B/p02", "open Panel", "booklet play"}));
    auto* fsm = book->GetComponent<StateMachine>();
    EXPECT_TRUE(fsm->Variables().GetBool("has"));
    EXPECT_EQ(fsm->Variables().GetInt("doubled"), 42);
    EXPECT_EQ(fsm->ActiveStateName(), "Fine");
    EXPECT_EQ(t.LogCount("S.json: 'Book' cannot call 'StartAudio'"), 1);
}

TEST(OperationCall, AnUnresolvedCallIsReportedOnceWithFileObjectAndOperation) {
    CallTest t;
    GameObject* book = t.Load(R"({"objects":[{"name":"Book","components":[
        {"type":"Booklet","onTap":[
           {"target":"Book","operation":"Missing"},
           {"target":"Book","operation":"Play","component":"AudioSource"},
           {"target":"Book","operation":"StartAudio","arguments":["only one"]},
           {"target":"Book","operation":"ScaleOpen","arguments":["NoSuchObject"]}]},
        {"type":"Film"}]}]})");
    ASSERT_NE(book, nullptr);
    for (int i = 0; i < 3; ++i) book->GetComponent<Booklet>()->onTap.Invoke();
    EXPECT_TRUE(t.heard.empty());
    for (const char* op : {"'Missing'", "'Play'", "'StartAudio'", "'ScaleOpen'"})
        EXPECT_EQ(t.LogCount(std::string("S.json: 'Book' cannot call ") + op), 1) << op;
}

// Found when the scene loads, before anything is pressed: each against the file
// and the entry that wrote it; an argument left out is a warning, since the
// operation still runs, with its parameter's default.
TEST(OperationCall, AMisWiredSceneIsReportedWhenItLoads) {
    CallTest t;
    t.content.Scene("Wired", R"({"objects":[
      {"name":"Book","components":[
        {"type":"Booklet","onTap":[
           {"target":"Book","operation":"Play"},
           {"target":"Book","operation":"Flip"},
           {"target":"Book","operation":"Page","argument":"seven"},
           {"target":"Book","operation":"Page"},
           {"target":"Book","operation":"Play","component":"Film"}],
         "onPick":[{"target":"Book","operation":"Page"}],
         "cues":[{"name":"ok","onCue":[{"target":"Book","operation":"Play"}]},
                 {"name":"bad","onCue":[{"target":"Book","operation":"Flop"}]}]},
        {"type":"StateMachine","startState":"Ready","states":{
           "Ready":{"actions":[
              {"call":"self","operation":"Twice","argument":"x"},
              {"call":"Ghost","operation":"Play"},
              {"call":"self","operation":"Twice","argument":{"var":"n"}}]}}}]}]})");
    ASSERT_TRUE(t.engine.LoadSceneNow("Wired"));
    auto logged = [&](LogLevel level, const std::string& text) { return t.log.Contains(level, text); };
    const std::string at = "Wired.json: Book > Booklet.onTap";
    EXPECT_TRUE(logged(LogLevel::Error, at + "[1]: no component on 'Book' declares 'Flip'")) << t.log.All();
    EXPECT_TRUE(logged(LogLevel::Error, at + "[2]: no overload of 'Page' on 'Book' takes the argument(s) [\"seven\"]"))
        << t.log.All();
    EXPECT_TRUE(logged(LogLevel::Warning, at + "[3]: 'Page' on 'Book' takes an argument and none is given"))
        << t.log.All();
    EXPECT_TRUE(logged(LogLevel::Error, at + "[4]: no component of type Film on 'Book' declares 'Play'"))
        << t.log.All();
    EXPECT_TRUE(logged(LogLevel::Error, "Wired.json: Book > Booklet.cues[1].onCue[0]: no component on 'Book' declares 'Flop'"))
        << t.log.All();
    EXPECT_EQ(t.LogCount("cues[0]"), 0) << t.log.All();
    const std::string fsm = "Wired.json: Book > StateMachine.states.Ready.actions";
    EXPECT_TRUE(logged(LogLevel::Error, fsm + "[0]: no overload of 'Twice' on 'Book' takes the argument(s) [\"x\"]"))
        << t.log.All();
    EXPECT_TRUE(logged(LogLevel::Error, fsm + "[1]: no object 'Ghost' to call 'Play' on")) << t.log.All();
    // Well wired: a listener with no argument on an event that hands its own, a
    // variable whose value is known only when the call runs.
    EXPECT_EQ(t.LogCount("onTap[0]"), 0) << t.log.All();
    EXPECT_EQ(t.LogCount("onPick"), 0) << t.log.All();
    EXPECT_EQ(t.LogCount("actions[2]"), 0) << t.log.All();
}
