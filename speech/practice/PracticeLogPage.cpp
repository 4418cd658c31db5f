#include "speech/practice/PracticeLogPage.h"

#include "speech/practice/PracticeCalendar.h"
#include "speech/practice/PracticeProgress.h"
#include "speech/practice/PracticeWords.h"
#include "speech/practice/ToneCardPainter.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace Sprekto::Practice {

OKAVEL_REGISTER(PracticeLogPage)

namespace {

Okavel::RectTransform* Place(Okavel::RectTransform* parent, const std::string& name, Okavel::Vector2 size,
                             Okavel::Vector2 position) {
    auto* object = Okavel::Engine::Current().CreateObject(name);
    auto* rect = object->ReplaceTransform<Okavel::RectTransform>();
    object->SetParent(parent->gameObject(), false);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Okavel::Text* Caption(Okavel::RectTransform* parent, const std::string& name, const std::string& text,
                      int size, Okavel::Vector2 box, Okavel::Vector2 position,
                      Okavel::Color color = {0.29F, 0.23F, 0.16F, 1}) {
    auto* label = Place(parent, name, box, position)->gameObject()->AddComponent<Okavel::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = Okavel::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

Okavel::Image* Picture(Okavel::RectTransform* parent, const std::string& name, const std::string& sprite,
                       Okavel::Vector2 box, Okavel::Vector2 position,
                       Okavel::Color color = Okavel::Color::White()) {
    auto* image = Place(parent, name, box, position)->gameObject()->AddComponent<Okavel::Image>();
    if (!sprite.empty()) image->sprite = Okavel::Resources::Load<Okavel::Sprite>(sprite);
    image->color = color;
    image->preserveAspect = !sprite.empty();
    image->raycastTarget = false;
    return image;
}

const char* ToneName(int tone) {
    static const char* const names[] = {"第一聲", "第二聲", "第三聲", "第四聲", "輕聲"};
    return names[std::clamp(tone, 1, 5) - 1];
}

} // namespace

void PracticeLogPage::Start() {
    Gather();
    BuildChart();
    BuildTones();
    BuildWords();
    Arrange();
}

void PracticeLogPage::Gather() {
    _words = PracticeWords::Load(Okavel::Resources::Root() / wordsFile);
    PracticeProgress store(Okavel::KeyValueStore::Default());
    const int today = PracticeCalendar::Today();
    std::array<int, 5> missed{};
    for (const auto& word : _words) {
        const auto progress = store.Get(word.characters);
        _progress.push_back(progress);
        for (const auto& [day, count] : progress.triesByDay) {
            const int back = today - day;
            if (back >= 0 && back < WordProgress::KeptDays)
                _triesByDay[static_cast<std::size_t>(WordProgress::KeptDays - 1 - back)] += count;
        }
        if (progress.tries > 0 && progress.bestStars > 0)
            _byStars[static_cast<std::size_t>(progress.bestStars - 1)].push_back(word.characters);
        for (std::size_t t = 0; t < missed.size(); ++t)
            missed[t] += progress.missedTones[t];
    }
    for (std::size_t t = 0; t < missed.size(); ++t)
        if (missed[t] > 0) _mostMissed.emplace_back(int(t) + 1, missed[t]);
    std::stable_sort(_mostMissed.begin(), _mostMissed.end(),
                     [](auto& a, auto& b) { return a.second > b.second; });
}

void PracticeLogPage::BuildChart() {
    if (!days) return;
    const int most = std::max(1, *std::max_element(_triesByDay.begin(), _triesByDay.end()));
    const int today = PracticeCalendar::Today();
    constexpr float Width = 560, Height = 150, Bottom = -80;
    const float slot = Width / WordProgress::KeptDays;
    for (int i = 0; i < WordProgress::KeptDays; ++i) {
        const int count = _triesByDay[static_cast<std::size_t>(i)];
        const float x = -Width / 2 + slot * (float(i) + 0.5F);
        const float height = count > 0 ? std::max(8.0F, Height * float(count) / float(most)) : 3.0F;
        const bool isToday = i == WordProgress::KeptDays - 1;
        auto* bar =
            Picture(days.Get(), fmt::format("Bar{}", i), "", {slot - 10, height}, {x, Bottom + height / 2},
                    isToday ? Okavel::Color{0.88F, 0.40F, 0.23F, 1} : Okavel::Color{0.36F, 0.68F, 0.89F, 1});
        (void)bar;
        if (count > 0)
            Caption(days.Get(), fmt::format("Count{}", i), std::to_string(count), 24, {slot, 28},
                    {x, Bottom + height + 16});
        const auto date = PracticeCalendar::Format(today - (WordProgress::KeptDays - 1 - i));
        // Month/day under every other bar, and under today's; big enough to read
        // on an upright phone, where the page is drawn at five eighths.
        if (i % 2 == 1 || isToday)
            Caption(days.Get(), fmt::format("Day{}", i),
                    isToday
                        ? "今天"
                        : fmt::format("{}/{}", std::stoi(date.substr(5, 2)), std::stoi(date.substr(8, 2))),
                    23, {slot * 2, 30}, {x, Bottom - 18});
    }
    if (std::all_of(_triesByDay.begin(), _triesByDay.end(), [](int c) { return c == 0; }))
        Caption(days.Get(), "Nothing", NothingYetMessage, 28, {500, 40}, {0, 10}, {0.55F, 0.5F, 0.45F, 1});
}

void PracticeLogPage::BuildTones() {
    if (!tones) return;
    if (_mostMissed.empty()) {
        Caption(tones.Get(), "Nothing", NoMissesMessage, 28, {500, 40}, {0, 0}, {0.55F, 0.5F, 0.45F, 1});
        return;
    }
    const std::size_t shown = std::min<std::size_t>(_mostMissed.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto [tone, count] = _mostMissed[i];
        const float y = 40 - float(i) * 66;
        auto* shape = Place(tones.Get(), fmt::format("Shape{}", i), {84, 56}, {-170, y})
                          ->gameObject()
                          ->AddComponent<Okavel::RawImage>();
        LinePainter painter(168, 112);
        painter.Clear({1, 1, 1, 0});
        ToneCardPainter::PaintShape(painter, Tone::FromNumber(tone), {16, 14, 136, 84}, 14,
                                    ToneCardPainter::PulseColor);
        shape->texture = std::make_shared<Okavel::Texture2D>();
        painter.CopyTo(*shape->texture);
        shape->raycastTarget = false;
        Caption(tones.Get(), fmt::format("Tone{}", i), fmt::format("{}：錯了 {} 次", ToneName(tone), count),
                30, {340, 50}, {60, y});
    }
}

void PracticeLogPage::BuildWords() {
    if (!words) return;
    // Two rows of four in a column, or one row of six: no more cards fit either way.
    constexpr std::size_t MostCards = 6;
    static const char* const headings[] = {"★", "★★", "★★★"};
    for (std::size_t column = 0; column < 3; ++column) {
        auto* panel = Place(words.Get(), fmt::format("Column{}", column + 1), {380, 280}, {0, 0});
        Caption(panel, "Heading", headings[column], 34, {360, 44}, {0, 110}, {0.95F, 0.69F, 0.25F, 1});
        const auto& list = _byStars[column];
        for (std::size_t k = 0; k < list.size() && k < MostCards; ++k) {
            const auto it =
                std::find_if(_words.begin(), _words.end(), [&](auto& w) { return w.characters == list[k]; });
            const float x = -135 + float(k % 4) * 90, y = 30 - float(k / 4) * 120;
            auto* card = Place(panel, "Card " + list[k], {84, 110}, {x, y});
            auto* back = card->gameObject()->AddComponent<Okavel::Image>();
            back->sprite = Okavel::Resources::Load<Okavel::Sprite>("sprites/Rounded");
            back->type = Okavel::Image::Type::Sliced;
            back->color = {1.0F, 0.97F, 0.9F, 1};
            back->raycastTarget = false;
            Picture(card, "Picture", "sprites/tone/" + it->picture, {70, 70}, {0, 14});
            Caption(card, "Word", list[k], 22, {84, 30}, {0, -38});
        }
    }
}

void PracticeLogPage::Arrange() {
    if (!canvas || !days || !tones || !words) return;
    const auto size = canvas->rect();
    _arrangedFor = {size.width, size.height};
    const bool tall = size.height > size.width;
    // The words by stars: three columns side by side on a wide screen, three rows
    // one above the other on a tall one (a card row of each star count).
    const float wordsWidth = std::min(1220.0F, size.width - 30);
    words->SetSizeDelta({wordsWidth, tall ? 450.0F : 300.0F});
    for (int column = 0; column < 3; ++column) {
        auto* panel = dynamic_cast<Okavel::RectTransform*>(words->GetChild(column));
        if (!panel) continue;
        const float columnWidth = wordsWidth / 3;
        panel->SetAnchoredPosition(
            tall ? Okavel::Vector2{0, 150.0F - 150.0F * float(column)}
                 : Okavel::Vector2{-wordsWidth / 2 + columnWidth * (float(column) + 0.5F), 0});
        for (int k = 0; k < panel->childCount(); ++k) {
            auto* piece = dynamic_cast<Okavel::RectTransform*>(panel->GetChild(k));
            if (!piece) continue;
            if (k == 0) { // the heading
                piece->SetAnchoredPosition(tall ? Okavel::Vector2{-wordsWidth / 2 + 60, 0}
                                                : Okavel::Vector2{0, 110});
                piece->SetSizeDelta(tall ? Okavel::Vector2{110, 44} : Okavel::Vector2{360, 44});
                continue;
            }
            const int card = k - 1;
            piece->SetAnchoredPosition(
                tall ? Okavel::Vector2{-wordsWidth / 2 + 170 + float(card % 6) * 92, 0}
                     : Okavel::Vector2{-135 + float(card % 4) * 90, 30 - float(card / 4) * 120});
        }
        const float scale = tall ? 1.0F : std::min(1.0F, columnWidth / 380);
        panel->localScale = {scale, scale, 1};
    }
    if (tall) {
        days->SetAnchoredPosition({0, 355});
        tones->SetAnchoredPosition({0, 72});
        words->SetAnchoredPosition({0, -335});
        const float scale = std::min(1.0F, (size.width - 30) / 600);
        days->localScale = tones->localScale = {scale, scale, 1};
    } else {
        days->SetAnchoredPosition({-310, 125});
        tones->SetAnchoredPosition({310, 125});
        words->SetAnchoredPosition({0, -185});
        days->localScale = tones->localScale = {1, 1, 1};
    }
}

void PracticeLogPage::Update() {
    if (!canvas) return;
    const auto size = canvas->rect();
    if (size.width != _arrangedFor.x || size.height != _arrangedFor.y) Arrange();
}

} // namespace Sprekto::Practice
