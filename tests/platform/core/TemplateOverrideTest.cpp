// Instances of a template change its fields instead of adding to them, and a
// template in the middle of a file leaves the file's references and checks alone.
#include "SceneFixture.h"

#include <gtest/gtest.h>

using namespace Okavel;
using namespace Okavel::Testing;

namespace {
class Checked : public Component {
    OKAVEL_COMPONENT(Checked, Component)
public:
    static inline int checks = 0;
    Ref<GameObject> other;
    void OnAfterLoad(LoadContext&) override { ++checks; }
    static void Describe(TypeBuilder<Checked>& t) { t.Field("other", &Checked::other); }
};
OKAVEL_REGISTER(Checked)
// A test's own objects are linked whole, so its types may register as it starts.
[[maybe_unused]] const bool registeredChecked = (::Okavel::TypeRegistry::AddAll<Checked>(), true);

const char* buttonTemplate = R"({"object":{"name":"Button","id":"self",
  "components":[{"type":"Recorder","label":"button","count":1,"flag":true,"other":"#self"}],
  "children":[{"name":"Label","components":[{"type":"Recorder","label":"label","text":"按我"}]},
              {"name":"Icon","children":[{"name":"Star","components":[{"type":"Recorder","label":"star"}]}]}]}})";
} // namespace

TEST(TemplateOverrides, AnInstanceOverridesFieldsOfTheTemplateAndOfChildrenByPath) {
    SceneTest t;
    MemoryLogSink log;
    t.content.Write("templates/Button.json", buttonTemplate);
    t.content.Scene("S", R"({"objects":[{"template":"templates/Button","name":"Play",
        "components":[{"type":"Recorder","count":5}],
        "overrides":{"Label":{"components":[{"type":"Recorder","text":"開始"}]},
                     "Icon/Star":{"active":false},
                     "Nowhere":{"active":false}}}]})");
    ASSERT_TRUE(t.engine.LoadSceneNow("S"));
    GameObject* play = t.engine.Find("Play");
    ASSERT_NE(play, nullptr);
    int recorders = 0;
    for (auto& c : play->components())
        if (dynamic_cast<Recorder*>(c.get())) ++recorders;
    EXPECT_EQ(recorders, 1);
    auto* r = play->GetComponent<Recorder>();
    EXPECT_EQ(r->count, 5);
    EXPECT_TRUE(r->flag); // kept from the template
    EXPECT_EQ(r->other.Get(), play);
    EXPECT_EQ(t.engine.Find("Play/Label")->GetComponent<Recorder>()->text, "開始");
    EXPECT_EQ(t.engine.Find("Play/Icon/Star"), nullptr);
    EXPECT_NE(t.engine.FindIncludingInactive("Play/Icon/Star"), nullptr);
    EXPECT_TRUE(log.Contains("the template has no child 'Nowhere'")) << log.All();
}

TEST(TemplateOverrides, ReferencesAndChecksAroundATemplateBelongToTheirOwnFile) {
    SceneTest t;
    Checked::checks = 0;
    t.content.Write("templates/Cell.json",
                    R"({"object":{"name":"Cell","id":"b","components":[{"type":"Checked","other":"#b"}]}})");
    t.content.Scene("S", R"({"objects":[
        {"name":"B","id":"b"},
        {"name":"Before","components":[{"type":"Checked","other":"#b"}]},
        {"template":"templates/Cell"},
        {"name":"After","components":[{"type":"Checked","other":"#b"}]}]})");
    ASSERT_TRUE(t.engine.LoadSceneNow("S"));
    GameObject* b = t.engine.Find("B");
    EXPECT_EQ(t.engine.Find("Before")->GetComponent<Checked>()->other.Get(), b);
    EXPECT_EQ(t.engine.Find("After")->GetComponent<Checked>()->other.Get(), b);
    EXPECT_EQ(t.engine.Find("Cell")->GetComponent<Checked>()->other.Get(), t.engine.Find("Cell"));
    EXPECT_EQ(Checked::checks, 3);
}
