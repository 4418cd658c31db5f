/*
 * Keeps the practice record of one word and turns it into JSON text and back. In memory days are
 * plain numbers, so the age of an entry is a subtraction; in the text they are dates, converted by
 * the calendar both ways. Reading is strict: one missing or malformed field rejects the whole
 * entry, so a half-read record does not come out.
 */
#include "speech/practice/WordProgress.h"

#include "speech/practice/PracticeCalendar.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Sprekto::Practice {

void WordProgress::Record(int day, int stars, const std::array<int, 5>& missed) {
    ++tries;
    bestStars = std::max(bestStars, stars);
    lastPractised = day;
    // Two stars leave the box where it is. From box 4, three stars lead to 5 and further ones stay
    // there, while a single star leads back to 1.
    if (stars >= 3)
        box = std::min(Boxes, box + 1);
    else if (stars < 2)
        box = 1;
    ++triesByDay[day];
    // Drops days that have left the window: on day 100 everything up to 86 goes, and 87 to 100
    // stay, fourteen days.
    std::erase_if(triesByDay, [day](const auto& entry) { return entry.first <= day - KeptDays; });
    for (std::size_t i = 0; i < missed.size(); ++i)
        missedTones[i] += missed[i];
}

std::string WordProgress::ToJson() const {
    nlohmann::json days = nlohmann::json::object();
    for (const auto& [day, count] : triesByDay)
        days[PracticeCalendar::Format(day)] = count;
    nlohmann::json j = {{"bestStars", bestStars},
                        {"tries", tries},
                        {"box", box},
                        {"days", days},
                        {"missedTones", missedTones}};
    // An empty text stands for a word not yet practised, and is read back as -1.
    j["lastPractised"] = lastPractised >= 0 ? PracticeCalendar::Format(lastPractised) : "";
    return j.dump();
}

std::optional<WordProgress> WordProgress::FromJson(const std::string& text) {
    // Parsing is told not to throw, so broken text is seen as a discarded value.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    // Checks the range while the value is still 64 bits wide, so narrowing to int cannot change
    // it. A fraction such as 2.0 is refused.
    const auto whole = [&](const char* key, int low, int high) -> std::optional<int> {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return std::nullopt;
        const auto v = it->get<long long>();
        if (v < low || v > high) return std::nullopt;
        return static_cast<int>(v);
    };
    WordProgress p;
    const auto best = whole("bestStars", 0, 3), tries = whole("tries", 0, 1 << 30),
               box = whole("box", 1, Boxes);
    if (!best || !tries || !box) return std::nullopt;
    p.bestStars = *best;
    p.tries = *tries;
    p.box = *box;
    const auto last = j.find("lastPractised");
    if (last == j.end() || !last->is_string()) return std::nullopt;
    if (!last->get<std::string>().empty()) {
        p.lastPractised = PracticeCalendar::Parse(last->get<std::string>());
        if (p.lastPractised < 0) return std::nullopt;
    }
    const auto days = j.find("days");
    if (days == j.end() || !days->is_object()) return std::nullopt;
    for (const auto& [date, count] : days->items()) {
        const int day = PracticeCalendar::Parse(date);
        if (day < 0 || !count.is_number_integer() || count.get<long long>() < 0) return std::nullopt;
        // Too large a count is capped here, whereas too large a total of tries rejects the entry.
        p.triesByDay[day] = static_cast<int>(std::min<long long>(count.get<long long>(), 1 << 30));
    }
    const auto missed = j.find("missedTones");
    // The length must match exactly, since the position is what tells the tones apart.
    if (missed == j.end() || !missed->is_array() || missed->size() != p.missedTones.size())
        return std::nullopt;
    for (std::size_t i = 0; i < p.missedTones.size(); ++i) {
        if (!(*missed)[i].is_number_integer() || (*missed)[i].get<long long>() < 0) return std::nullopt;
        p.missedTones[i] = static_cast<int>(std::min<long long>((*missed)[i].get<long long>(), 1 << 30));
    }
    return p;
}

} // namespace Sprekto::Practice
