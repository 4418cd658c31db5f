#pragma once
// One picture show's cards: every picture of the topic ("data/shows.json"),
// each under its word. A tapped card fills the big card: the picture, the
// word with its pinyin, and the word read aloud ("Words/<name>"). The cards
// are laid out again whenever the screen's shape changes.
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

class PictureCards : public Okavel::Component {
    OKAVEL_COMPONENT(PictureCards, Okavel::Component)
public:
    std::string topic;
    Okavel::Ref<Okavel::RectTransform> cards;
    Okavel::Ref<Okavel::RectTransform> detail;
    Okavel::Ref<Okavel::Image> picture;
    Okavel::Ref<Okavel::Text> word;
    Okavel::Ref<Okavel::Text> pinyin;
    Okavel::Ref<Okavel::Text> title;
    // The card shown on the big card, from 0.
    int chosen = -1;

    // Shows card `index` on the big card and, when `speak`, reads its word.
    void Choose(int index, bool speak = true);
    void Tap(int index) { Choose(index, true); }
    int CardCount() const { return static_cast<int>(_items.size()); }
    std::string NameOf(int index) const;

    static void Describe(Okavel::TypeBuilder<PictureCards>& t) {
        t.Field("topic", &PictureCards::topic);
        t.Field("cards", &PictureCards::cards);
        t.Field("detail", &PictureCards::detail);
        t.Field("picture", &PictureCards::picture);
        t.Field("word", &PictureCards::word);
        t.Field("pinyin", &PictureCards::pinyin);
        t.Field("title", &PictureCards::title);
        t.Operation("Tap", &PictureCards::Tap);
    }

protected:
    void Start() override;
    void Update() override;

private:
    struct Item {
        std::string name;
        std::string text;
        std::string pinyin;
        Okavel::Ref<Okavel::RectTransform> card;
    };
    void Layout();
    std::vector<Item> _items;
    Okavel::Vector2 _laidOutFor{0, 0};
};
