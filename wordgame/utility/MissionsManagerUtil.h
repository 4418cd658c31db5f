#pragma once
// Authoring helpers that grow and trim the catalogue.
#include "wordgame/game/Mission.h"

namespace Brightwell::Quorrel::Utility {

class MissionsManagerUtil {
public:
    using Mission = Game::Mission;
    using Level = Game::Mission::Level;
    using Word = Game::Mission::Level::Word;

    // Pointers stay valid until the list is next changed.
    static Level* CreateNewLevel(Mission* attrib);
    static Word* CreateNewWord(Level* level);
    static void RemoveLevelWords(Level* level);
    static void RemoveWord(int index, Level* level);
    static void RemoveLevel(int index, Mission* attrib);
};

} // namespace Brightwell::Quorrel::Utility
