#pragma once
// The picture half of the vocabulary cards: the sprite at an index of a folder's
// listing (its files in byte order of their names, the same on every run).
#include "platform/ui/Sprite.h"

#include <memory>
#include <string>

namespace FolderSprites {

// Null, with a warning, when the index is outside the listing.
std::shared_ptr<Okavel::Sprite> At(const std::string& folder, int number);

} // namespace FolderSprites
