#include "app/content/FolderSprites.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <fmt/format.h>

namespace FolderSprites {

std::shared_ptr<Okavel::Sprite> At(const std::string& folder, int number) {
    auto sprites = Okavel::Resources::LoadAll<Okavel::Sprite>(folder);
    if (number < 0 || static_cast<size_t>(number) >= sprites.size()) {
        Okavel::Log::Warning(fmt::format("\"{}\" holds {} pictures; there is none at index {}", folder,
                                         sprites.size(), number));
        return nullptr;
    }
    return sprites[static_cast<size_t>(number)];
}

} // namespace FolderSprites
