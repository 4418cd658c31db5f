/*
 * Builds the cards of one topic from the show data, fills the big card with the chosen one and
 * lays the cards out for the canvas. Start makes one item per picture, in the order of the data,
 * and that position is the index which the tap handlers, Choose and NameOf share. Taps run through
 * Choose with speech on, while Start makes the first choice silently. Layout is left to Update,
 * which runs it when the canvas size differs from the size last laid out.
 */
#include "app/content/PictureCards.h"

#include "app/content/ClipPlayer.h"
#include "app/content/LearningData.h"
#include "app/content/PinyinMarks.h"
#include "app/content/TapTarget.h"
#include "app/content/UiParts.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>

OKAVEL_REGISTER(PictureCards)

namespace {
constexpr float cardSize = 150;
constexpr float gap = 14;
} // namespace

void PictureCards::Start() {
    auto data = LearningData::Read("data/shows.json");
    if (!data) return;
    for (const auto& show : data->value("shows", Okavel::Json::array())) {
        // Shows with the same topic add up: their cards follow one another and the last title
        // stands.
        if (show.value("topic", "") != topic) continue;
        if (title) title->text = show.value("title", "");
        auto colour = UiParts::Hex(show.value("colour", "#FFFFFF"));
        for (const auto& item : show.value("items", Okavel::Json::array())) {
            Item i{item.value("name", ""), item.value("text", ""), item.value("pinyin", ""), {}};
            if (cards) {
                auto* card = UiParts::Child(cards->gameObject(), i.name, {cardSize, cardSize + 36}, {0, 0});
                UiParts::Picture(card, "sprites/Card", colour, true)->type = Okavel::Image::Type::Sliced;
                auto* art = UiParts::Child(card, "Picture", {cardSize - 24, cardSize - 24}, {0, 18});
                UiParts::Picture(art, "Pictures/" + topic + "/" + i.name, Okavel::Color::White())
                    ->preserveAspect = true;
                auto* name = UiParts::Child(card, "Word", {cardSize, 40}, {0, -cardSize / 2 + 2});
                UiParts::Label(name, i.text, 30, Okavel::Color::White());
                // The item is pushed only after its card is built, so the size so far is the index
                // it will get; the handler keeps its own copy.
                int index = static_cast<int>(_items.size());
                card->AddComponent<TapTarget>()->onTap = [this, index] { Tap(index); };
                i.card = UiParts::RectOf(card);
            }
            _items.push_back(std::move(i));
        }
    }
    if (_items.empty()) {
        Okavel::Log::Warning("PictureCards: no pictures for the topic \"" + topic + "\"");
        return;
    }
    Choose(0, false);
}

void PictureCards::Update() {
    auto size = UiParts::CanvasSize(gameObject());
    if (size.x != _laidOutFor.x || size.y != _laidOutFor.y) Layout();
}

std::string PictureCards::NameOf(int index) const {
    return index >= 0 && index < CardCount() ? _items[static_cast<size_t>(index)].name : "";
}

void PictureCards::Choose(int index, bool speak) {
    if (index < 0 || index >= CardCount()) return;
    chosen = index;
    const auto& item = _items[static_cast<size_t>(index)];
    if (picture) {
        picture->sprite = Okavel::Resources::Load<Okavel::Sprite>("Pictures/" + topic + "/" + item.name);
        if (auto* bounce = picture->GetComponent<Okavel::Animation>(); bounce && speak) bounce->Play();
    }
    if (word) word->text = item.text;
    if (pinyin) pinyin->text = PinyinMarks::Line(item.pinyin);
    if (speak)
        ClipPlayer::PlayFromStart(GetComponent<Okavel::AudioSource>(),
                                  ClipPlayer::Find("Words/" + item.name));
}

void PictureCards::Layout() {
    auto size = UiParts::CanvasSize(gameObject());
    // Noted before the early return, so missing references do not bring Update back here every
    // frame.
    _laidOutFor = size;
    if (!cards || !detail) return;
    bool upright = size.y > size.x;
    // The big card beside the cards on a wide screen, above them on an upright one.
    float top = 190;
    if (upright) {
        detail->SetAnchorMin({0.5f, 1});
        detail->SetAnchorMax({0.5f, 1});
        detail->SetAnchoredPosition({0, -top - 210});
        UiParts::Stretch(cards.Get(), 20, 20, 20, top + 440);
    } else {
        detail->SetAnchorMin({1, 0.5f});
        detail->SetAnchorMax({1, 0.5f});
        detail->SetAnchoredPosition({-250, -60});
        UiParts::Stretch(cards.Get(), 20, 20, 500, top);
    }
    // Read after the stretch, since the area depends on the anchors and margins just set.
    auto area = cards->size();
    int count = CardCount();
    // The largest cards that let every one of them fit the area.
    float scale = 1;
    int columns = 1, rows = count;
    // If no scale down to about 0.4 fits the height, the last columns and rows tried are used and
    // the cards run past the area.
    for (; scale > 0.4f; scale -= 0.05f) {
        // The last column needs no gap after it, so one gap is added to the width before dividing:
        // 800 wide at full scale gives 814 / 164, so 4 columns.
        columns = std::min(count, std::max(1, static_cast<int>((area.x + gap) / ((cardSize + gap) * scale))));
        rows = (count + columns - 1) / columns;
        if (static_cast<float>(rows) * (cardSize + 36 + gap) * scale <= area.y) break;
    }
    float stepX = (cardSize + gap) * scale, stepY = (cardSize + 36 + gap) * scale;
    for (int i = 0; i < count; ++i) {
        int c = i % columns, r = i / columns;
        // A short last row is centred by its own count: 7 cards in 3 columns leave 1 in the third
        // row, at x 0.
        int inRow = std::min(columns, count - r * columns);
        auto* card = _items[static_cast<size_t>(i)].card.Get();
        if (!card) continue;
        card->localScale = {scale, scale, 1};
        card->SetAnchoredPosition({(static_cast<float>(c) - (static_cast<float>(inRow) - 1) / 2) * stepX,
                                   ((static_cast<float>(rows) - 1) / 2 - static_cast<float>(r)) * stepY});
    }
}
