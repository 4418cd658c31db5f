#pragma once
// The picture books: a shelf of covers to choose from, then the chosen book
// page by page (its drawing, its sentence with the pinyin under it, read aloud
// when the page opens). The books come from "data/books.json"; page n of a
// unit is "BookPictures/<unit>/pNN" read by "BookText/<unit>/A/pNN".
// The pieces are laid out again whenever the screen's shape changes, so the
// page fits a wide tablet, a 4:3 one and a phone held upright.
#include "app/content/BookTextAudio.h"

#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

class BookShelf : public Okavel::Component {
    OKAVEL_COMPONENT(BookShelf, Okavel::Component)
public:
    Okavel::Ref<Okavel::GameObject> shelf;
    Okavel::Ref<Okavel::RectTransform> covers;
    Okavel::Ref<Okavel::GameObject> reader;
    Okavel::Ref<Okavel::Image> picture;
    Okavel::Ref<Okavel::Text> sentence;
    Okavel::Ref<Okavel::Text> pinyin;
    Okavel::Ref<Okavel::Text> pageNumber;
    Okavel::Ref<Okavel::Text> title;
    Okavel::Ref<Okavel::RectTransform> previous;
    Okavel::Ref<Okavel::RectTransform> next;
    Okavel::Ref<Okavel::RectTransform> listen;
    Okavel::Ref<BookTextAudio> audio;
    // The open book (-1 on the shelf) and its page, from 0.
    int book = -1;
    int page = 0;

    void OpenBook(int index);
    void NextPage();
    void PreviousPage();
    void ReadAloud();
    void ShowShelf();
    int BookCount() const { return static_cast<int>(_books.size()); }
    int PageCount() const;

    static void Describe(Okavel::TypeBuilder<BookShelf>& t) {
        t.Field("shelf", &BookShelf::shelf);
        t.Field("covers", &BookShelf::covers);
        t.Field("reader", &BookShelf::reader);
        t.Field("picture", &BookShelf::picture);
        t.Field("sentence", &BookShelf::sentence);
        t.Field("pinyin", &BookShelf::pinyin);
        t.Field("pageNumber", &BookShelf::pageNumber);
        t.Field("title", &BookShelf::title);
        t.Field("previous", &BookShelf::previous);
        t.Field("next", &BookShelf::next);
        t.Field("listen", &BookShelf::listen);
        t.Field("audio", &BookShelf::audio);
        t.Operation("OpenBook", &BookShelf::OpenBook);
        t.Operation("NextPage", &BookShelf::NextPage);
        t.Operation("PreviousPage", &BookShelf::PreviousPage);
        t.Operation("ReadAloud", &BookShelf::ReadAloud);
        t.Operation("ShowShelf", &BookShelf::ShowShelf);
    }

protected:
    void Start() override;
    void Update() override;

private:
    struct Page {
        std::string text;
        std::string pinyin;
    };
    struct Book {
        std::string unit;
        std::string title;
        std::string colour;
        std::vector<Page> pages;
    };
    void ShowPage();
    void Layout();
    void LayOutCovers();
    // The sentence and its pinyin under the page, `width` wide.
    void Words(Okavel::Vector2 anchor, float sentenceY, float pinyinY, float width);
    std::vector<Book> _books;
    std::vector<Okavel::Ref<Okavel::RectTransform>> _covers;
    Okavel::Vector2 _laidOutFor{0, 0};
};
