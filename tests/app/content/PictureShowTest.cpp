// Picture shows made from the packaged templates, and the animation buttons.
#include "LearningFixture.h"

#include "app/content/AnimalsShowXml.h"
#include "app/content/AnimationButtons.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Text.h"

namespace LearningTesting {
namespace {

// Objects already marked for destruction are skipped, since the engine can still list them, so the
// count covers live copies only.
int CountNamed(const Okavel::Engine& engine, const std::string& name) {
    int n = 0;
    for (auto& o : engine.objects())
        if (o->name == name && !o->IsDestroying()) ++n;
    return n;
}

// Implement adds a copy on each call and points AnimalsShowGameobject at the newest one. The
// earlier copy stays in the scene but can no longer be reached through that field.
TEST_F(LearningFixture, EachCallMakesOneMoreCopyOfTheTopicsShow) {
    auto* show = Place<AnimalsShowXml>("Show", false);
    show->Implement("Lion");
    ASSERT_TRUE(show->AnimalsShowGameobject) << log.All();
    auto* first = show->AnimalsShowGameobject.Get();
    EXPECT_EQ(first->name, "Lion(Clone)");
    // The path walks from the copy to its child, so this finds the label inside the clone and not
    // another object called Name.
    auto* name = engine.Find("Lion(Clone)/Name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->GetComponent<Okavel::Text>()->text, "獅子");

    show->Implement("Lion");
    EXPECT_EQ(CountNamed(engine, "Lion(Clone)"), 2);
    EXPECT_NE(show->AnimalsShowGameobject.Get(), first);

    // The object count and the current copy are taken just before the unknown topic, so even a
    // half-built object, or a field reset to null, would show up below.
    size_t objects = engine.objects().size();
    auto* last = show->AnimalsShowGameobject.Get();
    show->Implement("Unicorn");
    EXPECT_EQ(engine.objects().size(), objects) << "an unknown topic creates nothing";
    EXPECT_EQ(show->AnimalsShowGameobject.Get(), last);
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Warning, "\"Unicorn\""));
}

// component serves as both the object's name and the registered type name. clip is both the
// resource name under animations/ and the name expected in the played list.
struct ButtonCase {
    const char* component;
    const char* operation;
    const char* clip;
};

TEST_F(LearningFixture, EveryAnimationButtonPlaysItsOwnClip) {
    // The strings are matched letter for letter, and one column can't be worked out from another.
    // For example, button_tune_2 answers to button_tune_1_ing yet plays Animation_tune_2, and two
    // rows share Animation_projector.
    const ButtonCase cases[] = {
        {"blackground_scri", "button_bookpic4_black", "Animation_projector"},
        {"button_bookpic1", "button_book_pic1", "Animation_bookpic1"},
        {"button_bookpic2", "button_book_pic2", "Animation_bookpic2"},
        {"button_bookpic3", "button_book_pic3", "Animation_bookpic3"},
        {"button_bookpic4", "button_book_pic4", "Animation_bookpic4"},
        {"button_clear", "button_clearing", "Animation_claer"},
        {"button_home_s", "button_home", "Animation_button_home"},
        {"button_listen", "button_listening", "Animation_listen"},
        {"button_projectorall", "button_projector_all", "Animation_projector"},
        {"button_record_s", "button_record", "Animation_button_record"},
        {"button_replay_s", "button_replay", "Animation_button_replay"},
        {"button_send_s", "button_send", "Animation_button_send"},
        {"button_songword", "button_song_word", "Animation_songword1"},
        {"button_stop_s", "button_stop", "Animation_button_stop"},
        {"button_tune_1", "button_tune_1_ing", "Animation_tune_1"},
        {"button_tune_2", "button_tune_1_ing", "Animation_tune_2"},
        {"button_tune_3", "button_tune_3_ing", "Animation_tune_3"},
        {"button_tune_4", "button_tune_4_ing", "Animation_tune_4"},
        {"button_tune_5", "button_tune_5_ing", "Animation_tune_5"},
        {"button_word_s", "button_word", "Animation_button_word"},
    };
    for (const auto& c : cases) {
        auto* object = engine.CreateObject(c.component);
        auto* animation = object->AddComponent<Okavel::Animation>();
        // Automatic play is turned off before the first step, so whatever lands in played must
        // come from the button.
        animation->playAutomatically = false;
        auto clip = Okavel::Resources::Load<Okavel::AnimationClip>(std::string("animations/") + c.clip);
        ASSERT_TRUE(clip) << c.clip << " is packaged";
        animation->clips.push_back(clip);
        // The table holds type names as text, so the component is added through the registry and
        // not as a template argument.
        const auto* type = Okavel::TypeRegistry::Find(c.component);
        ASSERT_TRUE(type) << c.component;
        object->AddComponent(*type);
        // One frame lets the start-up work run, which makes the empty played list below a real
        // check.
        engine.Step(1.0 / 60);
        EXPECT_TRUE(animation->played.empty()) << c.component << " does nothing at start-up";
        EXPECT_TRUE(Okavel::CallOperation(object, c.operation, nullptr)) << c.component;
        // Comparing with a one-element list checks both the clip and that it was played exactly
        // once. Each row has its own object, so nothing carries over from the row before.
        EXPECT_EQ(animation->played, std::vector<std::string>{c.clip}) << c.component;
        EXPECT_TRUE(animation->IsPlaying(c.clip));
    }
}

} // namespace
} // namespace LearningTesting
