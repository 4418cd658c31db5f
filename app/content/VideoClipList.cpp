/*
 * Writes the warning for an index that At refuses: index 5 in a list of 3 reads "no clip at index
 * 5 of 3" after the player's name.
 */
#include "app/content/VideoClipList.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

namespace VideoClipList {

void WarnOutside(std::string_view player, int index, size_t count) {
    Okavel::Log::Warning(fmt::format("{}: no clip at index {} of {}", player, index, count));
}

} // namespace VideoClipList
