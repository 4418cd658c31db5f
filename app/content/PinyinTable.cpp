/*
 * Lays the syllable table from its data file into a scroll view and keeps track of the chosen
 * syllable. Build files each tappable cell under "initial/final", the key a tap hands back to
 * Choose, which recolours the cells, shows the spelling and opens the tone panel. PinyinUp,
 * PinyinDown and spelling hold that choice for Tone, so Tone does nothing until a choice has been
 * made.
 */
#include "app/content/PinyinTable.h"

#include "app/content/LearningData.h"
#include "app/content/MachineEvents.h"
#include "app/content/PinyinMarks.h"
#include "app/content/TapTarget.h"
#include "app/content/UiParts.h"

#include "platform/core/Log.h"

OKAVEL_REGISTER(PinyinTable)

namespace {

// Rows of a kind share a colour, as classroom charts group them.
Okavel::Color RowColour(const std::string& initial) {
    static const std::map<std::string, const char*> groups{
        {"b", "#FFCDD2"},  {"p", "#FFCDD2"},  {"m", "#FFCDD2"}, {"f", "#FFCDD2"}, {"d", "#FFE0B2"},
        {"t", "#FFE0B2"},  {"n", "#FFE0B2"},  {"l", "#FFE0B2"}, {"g", "#FFF9C4"}, {"k", "#FFF9C4"},
        {"h", "#FFF9C4"},  {"j", "#C8E6C9"},  {"q", "#C8E6C9"}, {"x", "#C8E6C9"}, {"zh", "#B3E5FC"},
        {"ch", "#B3E5FC"}, {"sh", "#B3E5FC"}, {"r", "#B3E5FC"}, {"z", "#D1C4E9"}, {"c", "#D1C4E9"},
        {"s", "#D1C4E9"},  {"0", "#F8BBD0"},  {"y", "#F8BBD0"}, {"w", "#F8BBD0"}};
    // An initial outside the groups gets plain grey rather than an error.
    auto it = groups.find(initial);
    return UiParts::Hex(it == groups.end() ? "#EEEEEE" : it->second);
}

const Okavel::Color chosenColour{1.0f, 0.72f, 0.30f, 1};
const Okavel::Color ink{0.27f, 0.20f, 0.42f, 1};

} // namespace

// Cuts the initial off by length alone, so the spelling has to begin with it: "zhong" in row "zh"
// gives "ong", "yan" in row "y" gives "an", and row "0" keeps the whole spelling.
std::string PinyinTable::FolderFinal(const std::string& initial, const std::string& spelled) {
    std::string rest = spelled;
    if (initial == "y" || initial == "w")
        rest = spelled.substr(1);
    else if (initial != "0")
        rest = spelled.substr(initial.size());
    std::string out;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest.compare(i, 2, "ü") == 0) {
            out += 'v';
            // Skips the second byte of ü, which takes two in UTF-8.
            ++i;
        } else {
            out += rest[i];
        }
    }
    return out;
}

void PinyinTable::Start() {
    if (auto data = LearningData::Read("data/pinyin.json")) Build(*data);
    // The table opens on a syllable already chosen; with no cells this is skipped, as Choose would
    // only warn.
    if (!_cells.empty()) Choose("m", "a");
}

void PinyinTable::Build(const Okavel::Json& data) {
    auto* view = table.Get();
    if (!view || !view->content.Get()) {
        Okavel::Log::Warning("PinyinTable: no scroll view to lay the table in");
        return;
    }
    auto* content = view->content.Get();
    const auto& columns = data.value("columns", Okavel::Json::array());
    const auto& rows = data.value("rows", Okavel::Json::array());
    const float cell = cellSize;
    // Anchored and pivoted at its top left, so the table grows right and down from there; row 0
    // and column 0 hold the headings, hence the one extra cell each way in the size.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta(
        {cell * static_cast<float>(columns.size() + 1), cell * static_cast<float>(rows.size() + 1)});
    content->SetAnchoredPosition({0, 0});
    auto* parent = content->gameObject();
    // The centre of a cell, y falling with the row: with cells of 96, column 1 and row 2 lie at
    // (144, -240).
    auto at = [&](size_t column, size_t row) {
        return Okavel::Vector2{cell * (static_cast<float>(column) + 0.5f),
                               -cell * (static_cast<float>(row) + 0.5f)};
    };
    auto place = [&](Okavel::GameObject* o) {
        auto* r = UiParts::RectOf(o);
        r->SetAnchorMin({0, 1});
        r->SetAnchorMax({0, 1});
    };
    for (size_t c = 0; c < columns.size(); ++c) {
        auto name = columns[c].get<std::string>();
        auto* head = UiParts::Child(parent, "Final " + name, {cell - 6, cell - 6}, at(c + 1, 0));
        place(head);
        UiParts::Label(head, name, static_cast<int>(cell * 0.36f), UiParts::Hex("#5E35B1"));
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        auto initial = rows[r].value("initial", "");
        auto* head = UiParts::Child(parent, "Initial " + initial, {cell - 6, cell - 6}, at(0, r + 1));
        place(head);
        UiParts::Label(head, initial == "0" ? "" : initial, static_cast<int>(cell * 0.4f),
                       UiParts::Hex("#5E35B1"));
        const auto& cells = rows[r].value("cells", Okavel::Json::object());
        for (size_t c = 0; c < columns.size(); ++c) {
            auto found = cells.find(columns[c].get<std::string>());
            if (found == cells.end()) continue; // no such syllable: nothing to tap
            auto spelled = found->get<std::string>();
            auto final = FolderFinal(initial, spelled);
            auto* o = UiParts::Child(parent, spelled, {cell - 8, cell - 8}, at(c + 1, r + 1));
            place(o);
            auto colour = RowColour(initial);
            auto* face = UiParts::Picture(o, "sprites/Card", colour, true);
            face->type = Okavel::Image::Type::Sliced;
            auto* label = UiParts::Child(o, "Label", {cell - 8, cell - 8}, {0, 0});
            // The length is counted in bytes: "chuang" has 6 and gets the smaller type, 23 instead
            // of 28 at a cell of 96.
            UiParts::Label(label, spelled, static_cast<int>(cell * (spelled.size() > 5 ? 0.24f : 0.3f)), ink);
            o->AddComponent<TapTarget>()->onTap = [this, initial, final] { Choose(initial, final); };
            _cells[initial + "/" + final] = Cell{spelled, face, colour};
        }
    }
}

void PinyinTable::Choose(const std::string& initial, const std::string& final) {
    auto it = _cells.find(initial + "/" + final);
    if (it == _cells.end()) {
        Okavel::Log::Warning("PinyinTable: no syllable " + initial + "/" + final + " in the table");
        return;
    }
    // The old cell gets its colour back before the new one is marked, so choosing the same cell
    // again leaves it marked.
    if (auto old = _cells.find(PinyinUp + "/" + PinyinDown); old != _cells.end() && old->second.face)
        old->second.face->color = old->second.colour;
    if (it->second.face) it->second.face->color = chosenColour;
    PinyinUp = initial;
    PinyinDown = final;
    spelling = it->second.spelling;
    if (syllable) syllable->text = PinyinMarks::Syllable(spelling, 1);
    // Sent before the panel opens, so the panel's "Wrong" for a syllable without clips comes after
    // "Chosen".
    MachineEvents::Send(fsm, "PinyinTable", "Chosen");
    if (panel) panel->FiveVoicew(initial, final);
}

void PinyinTable::Tone(int tone) {
    if (PinyinUp.empty()) return;
    // The mark goes on the spelling, not on the folder names, which have lost y, w and ü: tone 3
    // on "nü" shows "nǚ" and asks for clip "63".
    if (syllable) syllable->text = PinyinMarks::Syllable(spelling, tone);
    if (tones) tones->Pinyin(PinyinUp, PinyinDown, "6" + std::to_string(tone));
}
