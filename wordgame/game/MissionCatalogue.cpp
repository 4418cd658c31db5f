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

constexpr int maximumCount = 1000000;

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

// A bad number is logged and the field keeps its default.
void ReadInt(const Json& j, const char* key, int& value, int minimum, int maximum, LoadContext& c) {
    if (!j.contains(key)) return;
    Entry entry(c, key);
    const Json& v = j[key];
    if (!v.is_number_integer()) return c.Error("expected an integer");
    const auto number = v.get<long long>();
    if (number < minimum || number > maximum)
        return c.Error(fmt::format("{} is outside {}..{}", number, minimum, maximum));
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

// Keeps the items that read returns true for; the others have logged why.
template <typename Item, typename Read>
void ReadList(const Json& j, const char* key, std::vector<Item>& list, LoadContext& c, Read read) {
    if (!j.contains(key)) return;
    Entry entry(c, key);
    const Json& v = j[key];
    if (!v.is_array()) return c.Error("expected a list");
    list.clear();
    list.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        Entry item(c, fmt::format("[{}]", i));
        Item value{};
        if (read(v[i], value)) list.push_back(std::move(value));
    }
}

} // namespace

bool MissionCatalogue::ReadWord(const Json& j, Mission::Level::Word& word, LoadContext& c) {
    if (!CheckObject(j, {"text", "picture", "clip"}, c)) return false;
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
    } else {
        c.Error("a word needs a text");
    }
    ReadAsset(j, "picture", word.picture, c);
    if (!j.contains("picture") || j["picture"].is_null()) c.Error("a word needs a picture");
    // A word without its spoken clip still plays; one without text or picture cannot.
    ReadAsset(j, "clip", word.clip, c);
    return !word.text.empty() && word.picture;
}

bool MissionCatalogue::ReadLevel(const Json& j, const Mission& mission, Mission::Level& level,
                                 LoadContext& c) {
    if (!CheckObject(j, {"ID", "words"}, c)) return false;
    ReadInt(j, "ID", level.ID, -1, maximumCount, c);
    ReadList(j, "words", level.words, c,
             [&](const Json& w, Mission::Level::Word& word) { return ReadWord(w, word, c); });
    // The game screen addresses one target icon per picture by word index.
    std::set<const Okavel::Sprite*> pictures;
    std::erase_if(level.words, [&](const Mission::Level::Word& word) {
        if (pictures.insert(word.picture.get()).second) return false;
        c.Error(fmt::format("picture '{}' is used by two words of the level", word.picture->name));
        return true;
    });
    if (level.words.empty()) {
        c.Error("a level needs at least one word");
        return false;
    }
    size_t letters = 0;
    for (const auto& word : level.words)
        letters += word.text.size();
    const auto cells = static_cast<size_t>(mission.numberOfRows) * static_cast<size_t>(mission.numberOfCols);
    if (letters > cells) {
        c.Error(fmt::format("{} letters do not fit the {} cells of the grid", letters, cells));
        return false;
    }
    return true;
}

bool MissionCatalogue::ReadMission(const Json& j, Mission& mission, LoadContext& c) {
    if (!CheckObject(j,
                     {"ID", "starsTimePeriod", "firstGridTile", "secondGridTile", "bombSprite", "blockSprite",
                      "numberOfCols", "numberOfRows", "levels"},
                     c)) {
        return false;
    }
    ReadInt(j, "ID", mission.ID, -1, maximumCount, c);
    ReadInt(j, "starsTimePeriod", mission.starsTimePeriod, 1, maximumCount, c);
    ReadInt(j, "numberOfCols", mission.numberOfCols, 1, maximumGridSide, c);
    ReadInt(j, "numberOfRows", mission.numberOfRows, 1, maximumGridSide, c);
    ReadAsset(j, "firstGridTile", mission.firstGridTile, c);
    ReadAsset(j, "secondGridTile", mission.secondGridTile, c);
    ReadAsset(j, "bombSprite", mission.bombSprite, c);
    ReadAsset(j, "blockSprite", mission.blockSprite, c);
    ReadList(j, "levels", mission.levels, c,
             [&](const Json& l, Mission::Level& level) { return ReadLevel(l, mission, level, c); });
    return true;
}

std::vector<Mission> MissionCatalogue::FromJson(const Json& document, LoadContext& c) {
    std::vector<Mission> missions;
    if (!CheckObject(document, {"missions"}, c)) return missions;
    if (!document.contains("missions")) {
        c.Error("the catalogue has no \"missions\" list");
        return missions;
    }
    ReadList(document, "missions", missions, c,
             [&](const Json& m, Mission& mission) { return ReadMission(m, mission, c); });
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
