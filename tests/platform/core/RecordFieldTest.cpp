// Lists of records in scene fields, declared once per record type.
#include "SceneFixture.h"

#include "platform/core/Record.h"

#include <gtest/gtest.h>

using namespace Okavel;
using namespace Okavel::Testing;

namespace {
enum class Tone { First, Second };

struct Word {
    std::string word;
    int stars = 0;
    Tone tone = Tone::First;
    std::vector<std::string> pictures;
    Ref<GameObject> card;
    static void Describe(RecordBuilder<Word>& r) {
        r.Field("word", &Word::word)
            .Field("stars", &Word::stars)
            .Field("tone", &Word::tone)
            .Field("pictures", &Word::pictures)
            .Field("card", &Word::card);
    }
};

struct Lesson {
    std::string title;
    std::vector<Word> words;
    static void Describe(RecordBuilder<Lesson>& r) { r.Field("title", &Lesson::title).Field("words", &Lesson::words); }
};

class Shelf : public Component {
    OKAVEL_COMPONENT(Shelf, Component)
public:
    std::vector<Lesson> lessons;
    static void Describe(TypeBuilder<Shelf>& t) { t.Field("lessons", &Shelf::lessons); }
};
OKAVEL_REGISTER(Shelf)
// A test's own objects are linked whole, so its types may register as it starts.
[[maybe_unused]] const bool registeredShelf = (::Okavel::TypeRegistry::AddAll<Shelf>(), true);
} // namespace

OKAVEL_ENUM_NAMES(Tone, {"First", Tone::First}, {"Second", Tone::Second})

TEST(RecordFields, ListsOfNestedRecordsLoadAndCloneWithTheirReferences) {
    SceneTest t;
    MemoryLogSink log;
    t.content.Scene("S", R"({"objects":[{"name":"Shelf","components":[{"type":"Shelf","lessons":[
        {"title":"動物","words":[
           {"word":"貓","stars":3,"tone":"First","pictures":["cat1","cat2"],"card":"Shelf/Card"},
           {"word":"狗","tone":"Second","colour":"brown"},
           {"word":7}]}]}],
      "children":[{"name":"Card"}]}]})");
    ASSERT_TRUE(t.engine.LoadSceneNow("S"));
    GameObject* shelf = t.engine.Find("Shelf");
    auto& lessons = shelf->GetComponent<Shelf>()->lessons;
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(lessons[0].title, "動物");
    ASSERT_EQ(lessons[0].words.size(), 3u);
    auto& cat = lessons[0].words[0];
    EXPECT_EQ(cat.word, "貓");
    EXPECT_EQ(cat.stars, 3);
    EXPECT_EQ(cat.pictures, (std::vector<std::string>{"cat1", "cat2"}));
    EXPECT_EQ(cat.card.Get(), t.engine.Find("Shelf/Card"));
    EXPECT_EQ(lessons[0].words[1].tone, Tone::Second);
    EXPECT_EQ(lessons[0].words[1].stars, 0); // left out: the default
    EXPECT_TRUE(log.Contains("lessons[0].words[1].colour: unknown field 'colour'")) << log.All();
    EXPECT_TRUE(log.Contains("lessons[0].words[2].word: expected a string")) << log.All();

    GameObject* copy = t.engine.Instantiate(shelf);
    auto& copied = copy->GetComponent<Shelf>()->lessons[0].words[0];
    EXPECT_EQ(copied.word, "貓");
    EXPECT_EQ(copied.card.Get(), copy->transform()->Find("Card")->gameObject());
}
