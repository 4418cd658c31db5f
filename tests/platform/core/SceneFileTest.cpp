#include "SceneFixture.h"

#include "platform/core/SceneFile.h"

#include <gtest/gtest.h>

using namespace Okavel;
using namespace Okavel::Testing;

TEST(SceneFile, FillsFieldsOfEveryKindAndResolvesReferences) {
    SceneTest t;
    t.content.Scene("S", R"({"objects":[
      {"name":"Canvas","id":"c","tag":"UI","children":[
        {"name":"Button","components":[{"type":"Recorder","label":"btn","count":3,"speed":1.5,"flag":true,
          "text":"注音","tint":"#FF000080","offset":[1,2,3],"other":"#c","peer":"Canvas/Label",
          "targets":["Canvas","Canvas/Label"],
          "onSay":[{"target":"Canvas/Label","operation":"Say"},{"target":"#c","operation":"Count","argument":7}]}]},
        {"name":"Label","active":false,"components":[{"type":"Recorder","label":"lbl"}]}]},
      {"name":"Counter","components":[{"type":"Recorder","enabled":false}]}]})");
    MemoryLogSink sink;
    ASSERT_TRUE(t.engine.LoadSceneNow("S"));
    EXPECT_EQ(sink.Entries().size(), 0u) << sink.All();
    auto* r = t.engine.Find("Canvas/Button")->GetComponent<Recorder>();
    EXPECT_EQ(r->count, 3);
    EXPECT_FLOAT_EQ(r->speed, 1.5f);
    EXPECT_TRUE(r->flag);
    EXPECT_EQ(r->text, "注音");
    EXPECT_NEAR(r->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(r->offset, (Vector3{1, 2, 3}));
    EXPECT_EQ(r->other.Get(), t.engine.Find("Canvas"));
    ASSERT_TRUE(r->peer);
    EXPECT_EQ(r->peer->label, "lbl");
    ASSERT_EQ(r->targets.size(), 2u);
    EXPECT_EQ(r->targets[1]->name, "Label");
    EXPECT_EQ(t.engine.FindWithTag("UI"), t.engine.Find("Canvas"));
    EXPECT_FALSE(t.engine.objects().back()->GetComponent<Recorder>()->enabled());
    // Bound listeners run by operation name, with the event's or their own argument.
    t.engine.Find("Canvas")->AddComponent<Recorder>()->label = "canvas";
    t.journal.Take();
    r->onSay.Invoke("hi");
    EXPECT_EQ(t.journal.Take(), (std::vector<std::string>{"lbl.Say hi"}));
    EXPECT_EQ(t.engine.Find("Canvas")->GetComponent<Recorder>()->count, 7);
}

TEST(SceneFile, EveryErrorNamesTheFileAndTheEntryAndLoadingGoesOn) {
    struct Case {
        const char* object;
        const char* message;
    } cases[] = {
        {R"({"name":"A","components":[{"type":"NoSuchThing"}]})", "A: unknown component 'NoSuchThing'"},
        {R"({"name":"A","components":[{"type":"Recorder","colour":1}]})", "A > Recorder.colour: unknown field 'colour'"},
        {R"({"name":"A","components":[{"type":"Recorder","count":"three"}]})", "A > Recorder.count: expected a number"},
        {R"({"name":"A","components":[{"type":"Recorder","count":2.5}]})", "A > Recorder.count: expected an integer"},
        {R"({"name":"A","components":[{"type":"Recorder","tint":"red"}]})", "A > Recorder.tint: expected a colour"},
        {R"({"name":"A","components":[{"type":"Recorder","other":"Nobody/Here"}]})",
         "A > Recorder.other: dangling reference 'Nobody/Here'"},
        {R"({"name":"A","components":[{"type":"Recorder","peer":"#self"}],"id":"self","children":[]})", ""},
        {R"({"name":"A","components":[{"type":"Recorder","onSay":[{"target":"#gone","operation":"Ping"}]}]})",
         "A > Recorder.onSay: dangling reference '#gone'"},
        {R"({"name":"A","template":"templates/Missing"})", "missing template 'templates/Missing'"},
        {R"({"name":"A","children":{}})", "A: 'children' must be a list"},
    };
    for (auto& c : cases) {
        SceneTest t;
        MemoryLogSink sink;
        t.content.Scene("Bad", std::string(R"({"objects":[)") + c.object + R"(,{"name":"Fine"}]})");
        EXPECT_TRUE(t.engine.LoadSceneNow("Bad"));
        EXPECT_NE(t.engine.Find("Fine"), nullptr) << c.object;
        if (*c.message == 0) {
            EXPECT_TRUE(sink.Entries().empty()) << sink.All();
            continue;
        }
        std::string expected = (t.content.root / "scenes" / "Bad.json").string() + ": " + c.message;
        EXPECT_TRUE(sink.Contains(LogLevel::Error, expected)) << "wanted: " << expected << "\ngot: " << sink.All();
    }
}

TEST(SceneFile, BrokenFilesAreReportedNotFatal) {
    SceneTest t;
    MemoryLogSink sink;
    t.content.Scene("Junk", "{ this is not json");
    t.content.Scene("Array", "[1,2]");
    t.content.Scene("NoObjects", R"({"name":"x"})");
    t.content.Scene("TrailingNul", std::string(R"({"objects":[{"name":"Ran"}]})") + std::string(4, '\0') + "more text");
    t.content.Scene("TrailingText", R"({"objects":[{"name":"Ran"}]} {"objects":[]})");
    EXPECT_FALSE(t.engine.LoadSceneNow("TrailingNul"));
    EXPECT_FALSE(t.engine.LoadSceneNow("TrailingText"));
    EXPECT_EQ(t.engine.Find("Ran"), nullptr);
    EXPECT_TRUE(sink.Contains("TrailingNul.json: not a valid scene file"));
    EXPECT_TRUE(sink.Contains("TrailingText.json: not a valid scene file"));
    EXPECT_FALSE(t.engine.LoadSceneNow("Junk"));
    EXPECT_FALSE(t.engine.LoadSceneNow("Array"));
    EXPECT_TRUE(t.engine.LoadSceneNow("NoObjects"));
    EXPECT_TRUE(sink.Contains("Junk.json: not a valid scene file"));
    EXPECT_TRUE(sink.Contains("NoObjects.json: objects: a scene needs an \"objects\" list"));
}

TEST(SceneFile, TemplatesBuildCopiesWithTheirOwnReferences) {
    SceneTest t;
    t.content.Write("templates/Cell.json", R"({"object":{"name":"Cell","id":"root","children":[
        {"name":"Letter","components":[{"type":"Recorder","label":"letter","other":"#root"}]}]}})");
    t.content.Scene("Grid", R"({"objects":[{"name":"Grid","children":[{"template":"templates/Cell","name":"Cell 1"}]}]})");
    MemoryLogSink sink;
    ASSERT_TRUE(t.engine.LoadSceneNow("Grid"));
    EXPECT_TRUE(sink.Entries().empty()) << sink.All();
    auto* cell = t.engine.Find("Grid/Cell 1");
    ASSERT_NE(cell, nullptr);
    auto* letter = cell->transform()->Find("Letter")->gameObject()->GetComponent<Recorder>();
    EXPECT_EQ(letter->other.Get(), cell);
    auto t2 = Resources::Load<Template>("templates/Cell");
    ASSERT_TRUE(t2);
    auto* copy = Instantiate(*t2, t.engine.Find("Grid"));
    EXPECT_EQ(copy->name, "Cell(Clone)");
    EXPECT_EQ(copy->transform()->Find("Letter")->gameObject()->GetComponent<Recorder>()->other.Get(), copy);
}
