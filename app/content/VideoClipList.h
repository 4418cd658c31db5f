#pragma once
// The video players' clip lists are filled in the scenes; an index outside one
// stops the operation with a warning naming the player.
#include "platform/media/VideoClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace VideoClipList {

template <class Clip>
std::shared_ptr<Clip> At(const std::vector<std::shared_ptr<Clip>>& clips, int index, std::string_view player);
void WarnOutside(std::string_view player, int index, size_t count);

template <class Clip>
std::shared_ptr<Clip> At(const std::vector<std::shared_ptr<Clip>>& clips, int index,
                         std::string_view player) {
    if (index < 0 || static_cast<size_t>(index) >= clips.size()) {
        WarnOutside(player, index, clips.size());
        return nullptr;
    }
    return clips[static_cast<size_t>(index)];
}

} // namespace VideoClipList
