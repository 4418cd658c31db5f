#pragma once
// The picture half of the vocabulary cards and book pages: the picture file at
// an index of a folder's listing (its files in byte order of their names, the
// same on every run). The index counts files, not the pictures that decoded,
// so a damaged file costs its own page its picture and moves no other page.
#include "platform/ui/Sprite.h"

#include <memory>
#include <string>

namespace FolderSprites {

struct Picture {
    bool listed = false;                   // the folder has a file at the index
    std::shared_ptr<Okavel::Sprite> sprite; // null when that file does not decode
};

// Not listed, with a warning, when the index is outside the listing.
Picture At(const std::string& folder, int number);

} // namespace FolderSprites
