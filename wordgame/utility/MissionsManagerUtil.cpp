#include "wordgame/utility/MissionsManagerUtil.h"

namespace Brightwell::Quorrel::Utility {

MissionsManagerUtil::Level* MissionsManagerUtil::CreateNewLevel(Mission* attrib) {
    if (!attrib) return nullptr;
    return &attrib->levels.emplace_back();
}

MissionsManagerUtil::Word* MissionsManagerUtil::CreateNewWord(Level* level) {
    if (!level) return nullptr;
    return &level->words.emplace_back();
}

void MissionsManagerUtil::RemoveLevelWords(Level* level) {
    if (level) level->words.clear();
}

void MissionsManagerUtil::RemoveWord(int index, Level* level) {
    if (!level || index < 0 || static_cast<size_t>(index) >= level->words.size()) return;
    level->words.erase(level->words.begin() + index);
}

void MissionsManagerUtil::RemoveLevel(int index, Mission* attrib) {
    if (!attrib || index < 0 || static_cast<size_t>(index) >= attrib->levels.size()) return;
    attrib->levels.erase(attrib->levels.begin() + index);
}

} // namespace Brightwell::Quorrel::Utility
