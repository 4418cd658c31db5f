/*
 * Builds the shelf from the book list once, then switches between shelf and reader as books are
 * opened and closed. The book and page indices are the shared state: opening or turning changes
 * them, and ShowPage then fills the bound widgets from them and starts the reading. Layout runs
 * apart from this, driven by Update when the canvas size differs from the last one laid out. Most
 * scene references are tested before use, so a scene may leave pieces out.
 */
#include "app/content/BookShelf.h"

#include "app/content/LearningData.h"
#include "app/content/PinyinMarks.h"
#include "app/content/TapTarget.h"
#include "app/content/UiParts.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cstdio>

OKAVEL_REGISTER(BookShelf)

namespace {

constexpr float coverWidth = 250;
constexpr float coverHeight = 300;

// Turns the page index, counted from 0, into the file name, counted from 1: page 0 gives "p01" and
// page 11 gives "p12". Pictures and clips both use it, so the two stay in step.
std::string PageName(int page) {
    char name[8];
    std::snprintf(name, sizeof name, "p%02d", page + 1);
    return name;
}

// Both anchors get the same point, which pins the piece to one spot of its parent; the position is
// then an offset from there.
void Place(Okavel::RectTransform* rect, Okavel::Vector2 anchor, Okavel::Vector2 position) {
    if (!rect) return;
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetAnchoredPosition(position);
}

} // namespace

// An unreadable list leaves the shelf empty but still shown. Absent keys take their defaults, such
// as a white cover. No layout is asked for here, because the first Update does it.
void BookShelf::Start() {
    if (auto data = LearningData::Read("data/books.json")) {
        for (const auto& b : data->value("books", Okavel::Json::array())) {
            Book book{b.value("unit", ""), b.value("title", ""), b.value("colour", "#FFFFFF"), {}};
            for (const auto& p : b.value("pages", Okavel::Json::array()))
                book.pages.push_back({p.value("text", ""), p.value("pinyin", "")});
            _books.push_back(std::move(book));
        }
    }
    auto* parent = covers ? covers->gameObject() : nullptr;
    for (size_t i = 0; parent && i < _books.size(); ++i) {
        auto* cover = UiParts::Child(parent, _books[i].unit, {coverWidth, coverHeight}, {0, 0});
        UiParts::Picture(cover, "sprites/Card", UiParts::Hex(_books[i].colour), true)->type =
            Okavel::Image::Type::Sliced;
        auto* art = UiParts::Child(cover, "Cover", {coverWidth - 30, coverWidth - 30}, {0, 25});
        UiParts::Picture(art, "BookCovers/" + _books[i].unit, Okavel::Color::White())->preserveAspect = true;
        auto* name = UiParts::Child(cover, "Title", {coverWidth - 10, 56}, {0, -coverHeight / 2 + 34});
        UiParts::Label(name, _books[i].title, 36, Okavel::Color::White());
        // The index is captured by value, so each cover keeps its own. It stays right because the
        // book list is filled before this loop and not changed afterwards.
        cover->AddComponent<TapTarget>()->onTap = [this, i] { OpenBook(static_cast<int>(i)); };
        _covers.emplace_back(UiParts::RectOf(cover));
    }
    ShowShelf();
}

void BookShelf::Update() {
    auto size = UiParts::CanvasSize(gameObject());
    if (reader) size = UiParts::CanvasSize(reader.Get());
    // The remembered size starts at 0 by 0, so the first real canvas size counts as a change and
    // triggers the first layout.
    if (size.x != _laidOutFor.x || size.y != _laidOutFor.y) Layout();
}

// Gives 0 while the shelf is shown, since book is then -1.
int BookShelf::PageCount() const {
    return book >= 0 && book < BookCount() ? static_cast<int>(_books[static_cast<size_t>(book)].pages.size())
                                           : 0;
}

// A bad index is refused before any state changes, so the screen stays as it was. The page returns
// to 0 here because closing a book does not reset it.
void BookShelf::OpenBook(int index) {
    if (index < 0 || index >= BookCount()) {
        Okavel::Log::Warning("BookShelf: there is no book " + std::to_string(index));
        return;
    }
    book = index;
    page = 0;
    if (shelf) shelf->SetActive(false);
    if (reader) reader->SetActive(true);
    if (title) title->text = _books[static_cast<size_t>(index)].title;
    ShowPage();
}

void BookShelf::NextPage() {
    // Stops at the end without wrapping: with 8 pages, page 7 is the last and a further call does
    // nothing, not even read again.
    if (book < 0 || page + 1 >= PageCount()) return;
    ++page;
    ShowPage();
}

void BookShelf::PreviousPage() {
    if (book < 0 || page == 0) return;
    --page;
    ShowPage();
}

void BookShelf::ReadAloud() {
    if (book < 0 || !audio) return;
    // Page 2 of unit "Unit3" asks for "BookText/Unit3/A/p03".
    audio->StartAudio("A", PageName(page), _books[static_cast<size_t>(book)].unit);
}

// Setting book to -1 turns page turning and reading into no-ops. The source is stopped so a page's
// reading does not go on over the shelf.
void BookShelf::ShowShelf() {
    book = -1;
    if (reader) reader->SetActive(false);
    if (shelf) shelf->SetActive(true);
    if (audio)
        if (auto* source = audio->GetComponent<Okavel::AudioSource>()) source->Stop();
}

// Expects book and page to be valid indices and does not check them; callers set both first.
void BookShelf::ShowPage() {
    const auto& b = _books[static_cast<size_t>(book)];
    const auto& p = b.pages[static_cast<size_t>(page)];
    if (picture) {
        auto file = "BookPictures/" + b.unit + "/" + PageName(page);
        picture->sprite = Okavel::Resources::Load<Okavel::Sprite>(file);
        // A damaged picture costs its own page its drawing, never another page's.
        if (!picture->sprite)
            Okavel::Log::Warning("\"" + file + "\" cannot be shown: its page stays without a picture");
    }
    if (sentence) sentence->text = p.text;
    if (pinyin) pinyin->text = PinyinMarks::Line(p.pinyin);
    if (pageNumber) pageNumber->text = std::to_string(page + 1) + " / " + std::to_string(b.pages.size());
    ReadAloud();
}

// Records the size first, so Update stays quiet until the canvas changes again.
void BookShelf::Layout() {
    auto size = UiParts::CanvasSize(reader ? reader.Get() : gameObject());
    _laidOutFor = size;
    LayOutCovers();
    auto* frame = picture ? UiParts::RectOf(picture->gameObject()) : nullptr;
    bool upright = size.y > size.x;
    if (upright) {
        // A phone held upright: the page across the width, words and arrows under it.
        float pictureHeight = std::min((size.x - 40) * 0.75f, size.y - 560);
        if (frame) UiParts::Stretch(frame, 20, size.y - 116 - pictureHeight, 20, 116);
        Place(previous.Get(), {0, 0}, {100, 120});
        Place(next.Get(), {1, 0}, {-100, 120});
        Place(listen.Get(), {0.5f, 0}, {0, 120});
        // The space left under the picture, whose top inset is 116. On an 800 by 1280 canvas the
        // picture is 570 high, leaving 594, so the sentence sits at 504 and the pinyin at 424. The
        // "size.y - 560" cap keeps this at 444 or more, which holds both lines above the buttons
        // at 120.
        float below = size.y - 116 - pictureHeight;
        Words({0.5f, 0}, below - 90, below - 170, size.x - 40);
    } else {
        if (frame) UiParts::Stretch(frame, 150, 190, 150, 86);
        Place(previous.Get(), {0, 0.5f}, {80, 40});
        Place(next.Get(), {1, 0.5f}, {-80, 40});
        Place(listen.Get(), {1, 0}, {-80, 100});
        // Between the listen button and the corner the home button keeps free.
        Words({0.5f, 0}, 130, 62, size.x - 440);
    }
}

void BookShelf::Words(Okavel::Vector2 anchor, float sentenceY, float pinyinY, float width) {
    for (auto [text, y] : {std::pair{sentence.Get(), sentenceY}, std::pair{pinyin.Get(), pinyinY}}) {
        if (!text) continue;
        auto* rect = UiParts::RectOf(text->gameObject());
        Place(rect, anchor, {0, y});
        // Only the width follows the screen; the height set in the scene is kept.
        rect->SetSizeDelta({width, rect->sizeDelta().y});
    }
}

void BookShelf::LayOutCovers() {
    if (!covers || _covers.empty()) return;
    auto area = covers->size();
    int count = static_cast<int>(_covers.size());
    // The largest covers that let the whole shelf fit the area.
    float scale = 1;
    int columns = 1, rows = count;
    for (; scale > 0.4f; scale -= 0.04f) {
        // As many columns as fit the width, at least one and no more than there are covers. For 8
        // covers in 1200 by 700 at full scale, a cell is 274 by 324: 4 columns and 2 rows take 648
        // of the height, so the first try is accepted. If no scale fits, the loop ends near 0.4
        // and the rows may exceed the height.
        columns = std::min(count, std::max(1, static_cast<int>(area.x / ((coverWidth + 24) * scale))));
        // Rounds up, so 7 covers in 4 columns make 2 rows.
        rows = (count + columns - 1) / columns;
        if (static_cast<float>(rows) * (coverHeight + 24) * scale <= area.y) break;
    }
    float stepX = (coverWidth + 24) * scale, stepY = (coverHeight + 24) * scale;
    for (int i = 0; i < count; ++i) {
        int c = i % columns, r = i / columns;
        // A short last row sits in the middle, as books stand on a shelf.
        int inRow = std::min(columns, count - r * columns);
        auto* rect = _covers[static_cast<size_t>(i)].Get();
        if (!rect) continue;
        rect->localScale = {scale, scale, 1};
        // Offsets are counted from the middle of the area. A row of 4 starts 1.5 steps to the left
        // and a last row of 3 starts 1 step to the left; with 2 rows, the first lies half a step
        // above the middle and the second half a step below.
        rect->SetAnchoredPosition({(static_cast<float>(c) - (static_cast<float>(inRow) - 1) / 2) * stepX,
                                   ((static_cast<float>(rows) - 1) / 2 - static_cast<float>(r)) * stepY});
    }
}
