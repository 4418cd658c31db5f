/*
 * Picks one file from a folder's listing by index and loads only that one. The folder is listed
 * again at each call, so no state is kept between calls.
 */
#include "app/content/FolderSprites.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <fmt/format.h>

namespace FolderSprites {

Picture At(const std::string& folder, int number) {
    const auto files = Okavel::Resources::ListAll<Okavel::Sprite>(folder);
    if (number < 0 || static_cast<size_t>(number) >= files.size()) {
        Okavel::Log::Warning(fmt::format("\"{}\" holds {} pictures; there is none at index {}", folder,
                                         files.size(), number));
        return {};
    }
    const std::string& file = files[static_cast<size_t>(number)];
    auto sprite = Okavel::Resources::Load<Okavel::Sprite>(file);
    if (!sprite) Okavel::Log::Warning(fmt::format("\"{}\" cannot be shown: its page stays without a picture", file));
    // Listed stays true even with a null sprite, which lets callers tell a damaged file from a bad
    // index.
    return {true, std::move(sprite)};
}

} // namespace FolderSprites
