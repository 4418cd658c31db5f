#pragma once
// Reads the authored catalogue from JSON, either a standalone file
//
//   { "missions": [ { "starsTimePeriod": 50, "numberOfCols": 7, "numberOfRows": 7,
//                     "firstGridTile": "wordgame/sprites/tile-light", "secondGridTile": "...",
//                     "bombSprite": "...", "blockSprite": "...",
//                     "levels": [ { "words": [ { "text": "CAT", "picture": "wordgame/pictures/cat",
//                                                "clip": "wordgame/clips/cat" } ] } ] } ] }
//
// or the "missions" field of a MissionsManager in a scene file. Keys left out
// keep the record defaults. Every problem is logged with the file and the entry
// ("missions[1].levels[0].words[2].text: ...") and only that entry is affected:
// a bad number keeps the field's default, and a word without text or picture
// (or repeating a picture of its level), a level without words or with more
// letters than its grid has cells, and a mission that is not an object are
// left out of the catalogue.
#include "wordgame/game/Mission.h"

#include "platform/core/Reflection.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace Brightwell::Quorrel::Game {

class MissionCatalogue {
public:
    // Nothing when the file is missing or is not JSON; otherwise the missions,
    // with every bad entry already logged.
    static std::optional<std::vector<Mission>> Load(const std::filesystem::path& file);
    static std::vector<Mission> FromJson(const Okavel::Json& document, Okavel::LoadContext& context);

    // Rows and columns of a grid; the screen has room for no more letter cells.
    static constexpr int maximumGridSide = 20;

    // Checks of the authored content that the game relies on; false when the
    // entry is unusable and must be left out.
    static bool ReadMission(const Okavel::Json& j, Mission& mission, Okavel::LoadContext& context);
    static bool ReadLevel(const Okavel::Json& j, const Mission& mission, Mission::Level& level,
                          Okavel::LoadContext& context);
    static bool ReadWord(const Okavel::Json& j, Mission::Level::Word& word, Okavel::LoadContext& context);
};

} // namespace Brightwell::Quorrel::Game

// Lets scene files hold the catalogue in the MissionsManager's "missions" field.
template <>
struct Okavel::FieldCodec<Brightwell::Quorrel::Game::Mission>
    : Okavel::PlainCodec<Brightwell::Quorrel::Game::Mission> {
    static void Load(const Json& j, Brightwell::Quorrel::Game::Mission& v, LoadContext& c) {
        Brightwell::Quorrel::Game::MissionCatalogue::ReadMission(j, v, c);
    }
};
