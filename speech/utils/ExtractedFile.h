#pragma once
// A file that unpacking wrote, with the size it was written with.
#include <cstdint>
#include <filesystem>

namespace Sprekto::Utils {

struct ExtractedFile {
    std::filesystem::path path;
    std::uint64_t size = 0;
};

} // namespace Sprekto::Utils
