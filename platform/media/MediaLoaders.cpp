// Packaged videos, found by Resources.
#include "platform/core/Resources.h"
#include "platform/media/VideoClip.h"

namespace Okavel {

namespace Media {
// Called by RegisterTypes.
void RegisterLoaders() {
    Resources::RegisterLoader<VideoClip>(
        {".mp4", ".m4v", ".mov", ".webm"},
        [](const std::filesystem::path& path) { return VideoClip::Open(path); });
}
} // namespace Media

} // namespace Okavel
