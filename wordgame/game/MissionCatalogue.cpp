#include "wordgame/game/MissionCatalogue.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <set>

namespace Brightwell::Quorrel::Game {

using Okavel::Json;
using Okavel::LoadContext;

namespace {

// Restores the entry name when a nested reader returns.
class Entry {
public:
    Entry(LoadContext& context, const std::string& name) : _context(context), _saved(context.entry) {
        _context.entry = _saved.empty() ? name : _saved + (name.front() == '[' ? "" : ".") + name;
    }
    ~Entry() { _context.entry = _saved; }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

private:
    LoadContext& _context;
    std::string _saved;
};

bool CheckObject(const Json& j, std::initializer_list<const char*> keys, LoadContext& c) {
    if (!j.is_object()) {
        c.Error("expected an object");
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : keys)
            known = known || key == k;
        if (!known) c.Error(fmt::format("unknown key '{}'", key));
    }
    return true;
}

void ReadInt(const Json& j, const char* key, int& value, int minimum, LoadContext& c) {
    if (!j.contains(key)) return;
    Entry entry(c, key);
    const Json& v = j[key];
    if (!v.is_number_integer()) return c.Error("expected an integer");
    const auto number = v.get<long long>();
    if (number < minimum || number > 1000000)
        return c.Error(fmt::format("{} is outside {}..1000000", number, minimum));
    value = static_cast<int>(number);
}

// Resource paths stay inside the content folder and must name a file.
template <typename Asset>
void ReadAsset(const Json& j, const char* key, std::shared_ptr<Asset>& value, LoadContext& c) {
    if (!j.contains(key)) return;
    Entry entry(c, key);
    const Json& v = j[key];
    if (v.is_null()) return;
    if (!v.is_string()) return c.Error("expected a resource path");
    const std::string path = v.get<std::string>();
    const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
    if (path.empty() || relative.is_absolute() || *relative.begin() == "..") {
        return c.Error(fmt::format("'{}' is not a path inside the content folder", path));
    }
    value = Okavel::Resources::Load<Asset>(relative.generic_string());
    if (!value) c.Error(fmt::format("missing asset '{}'", path));
}

template <typename Item, typename Read>
void ReadList(const Json& j, const char* key, std::vector<Item>& list, LoadContext& c, Read read) {
    if (!j.contains(key)) return;
    Entry entry(c, key);
    const Json& v = j[key];
    if (!v.is_array()) return c.Error("expected a list");
    list.assign(v.size(), Item{});
    for (size_t i = 0; i < v.size(); ++i) {
        Entry item(c, fmt::format("[{}]", i));
        read(v[i], list[i]);
    }
}

} // namespace

void MissionCatalogue::ReadWord(const Json& j, Mission::Level::Word& word, LoadContext& c) {
    if (!CheckObject(j, {"text", "picture", "clip"}, c)) return;
    if (j.contains("text")) {
        Entry entry(c, "text");
        if (!j["text"].is_string()) {
            c.Error("expected a string");
        } else {
            const std::string text = j["text"].get<std::string>();
            // Letters are matched exactly and only A to Z have letter sounds.
            const bool capitals = !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) {
                return ch >= 'A' && ch <= 'Z';
            });
            if (capitals) {
                word.text = text;
            } else {
                c.Error(fmt::format("'{}' is not a word of capital letters A to Z", text));
            }
        }
    }
    if (word.text.empty() && !j.contains("text")) c.Error("a word needs a text");
    ReadAsset(j, "picture", word.picture, c);
    if (!j.contains("picture")) c.Error("a word needs a picture");
    ReadAsset(j, "clip", word.clip, c);
}

void MissionCatalogue::ReadLevel(const Json& j, const Mission& mission, Mission::Level& level,
                                 LoadContext& c) {
    if (!CheckObject(j, {"ID", "words"}, c)) return;
    ReadInt(j, "ID", level.ID, -1, c);
    ReadList(j, "words", level.words, c,
             [&](const Json& w, Mission::Level::Word& word) { ReadWord(w, word, c); });
    if (level.words.empty()) c.Error("a level needs at least one word");
    std::set<const Okavel::Sprite*> pictures;
    size_t letters = 0;
    for (const auto& word : level.words) {
        letters += word.text.size();
        if (word.picture && !pictures.insert(word.picture.get()).second) {
            c.Error(fmt::format("picture '{}' is used by two words of the level", word.picture->name));
        }
    }
    const auto cells = static_cast<size_t>(mission.numberOfRows) * static_cast<size_t>(mission.numberOfCols);
    if (letters > cells)
        c.Error(fmt::format("{} letters do not fit the {} cells of the grid", letters, cells));
}

void MissionCatalogue::ReadMission(const Json& j, Mission& mission, LoadContext& c) {
    if (!CheckObject(j,
                     {"ID", "starsTimePeriod", "firstGridTile", "secondGridTile", "bombSprite", "blockSprite",
                      "numberOfCols", "numberOfRows", "levels"},
                     c)) {
        return;
    }
    ReadInt(j, "ID", mission.ID, -1, c);
    ReadInt(j, "starsTimePeriod", mission.starsTimePeriod, 1, c);
    ReadInt(j, "numberOfCols", mission.numberOfCols, 1, c);
    ReadInt(j, "numberOfRows", mission.numberOfRows, 1, c);
    ReadAsset(j, "firstGridTile", mission.firstGridTile, c);
    ReadAsset(j, "secondGridTile", mission.secondGridTile, c);
    ReadAsset(j, "bombSprite", mission.bombSprite, c);
    ReadAsset(j, "blockSprite", mission.blockSprite, c);
    ReadList(j, "levels", mission.levels, c,
             [&](const Json& l, Mission::Level& level) { ReadLevel(l, mission, level, c); });
}

std::vector<Mission> MissionCatalogue::FromJson(const Json& document, LoadContext& c) {
    std::vector<Mission> missions;
    if (!CheckObject(document, {"missions"}, c)) return missions;
    if (!document.contains("missions")) {
        c.Error("the catalogue has no \"missions\" list");
        return missions;
    }
    ReadList(document, "missions", missions, c,
             [&](const Json& m, Mission& mission) { ReadMission(m, mission, c); });
    return missions;
}

std::optional<std::vector<Mission>> MissionCatalogue::Load(const std::filesystem::path& file) {
    LoadContext context;
    context.file = file.string();
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        context.Error("cannot open the catalogue");
        return std::nullopt;
    }
    const Json document = Json::parse(input, nullptr, false);
    if (document.is_discarded()) {
        context.Error("not a JSON document");
        return std::nullopt;
    }
    return FromJson(document, context);
}

} // namespace Brightwell::Quorrel::Game
