// Packaged videos, found by Resources.
#include "platform/core/Resources.h"
#include "platform/media/VideoClip.h"

namespace Okavel {

namespace {
[[maybe_unused]] const bool registered = [] {
    Resources::RegisterLoader<VideoClip>(
        {".mp4", ".m4v", ".mov", ".webm"},
        [](const std::filesystem::path& path) { return VideoClip::Open(path); });
    return true;
}();
} // namespace

} // namespace Okavel
