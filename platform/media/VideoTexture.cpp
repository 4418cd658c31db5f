#include "platform/media/VideoTexture.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Texture2D.h"

namespace Okavel {

void VideoTexture::Awake() {
    if (!player) player = GetComponent<VideoPlayer>();
    if (!target) target = GetComponent<RawImage>();
}

void VideoTexture::LateUpdate() {
    VideoPlayer* p = player.Get();
    RawImage* image = target.Get();
    if (!p || !image || p->frameVersion() == _shownVersion) return;
    int width = 0, height = 0;
    const auto& rgba = p->CurrentFrameRGBA(width, height);
    if (rgba.empty()) return;
    _shownVersion = p->frameVersion();
    if (!image->texture) image->texture = std::make_shared<Texture2D>(width, height);
    image->texture->SetPixels(width, height, rgba);
}

void VideoTexture::Describe(TypeBuilder<VideoTexture>& t) {
    t.Field("player", &VideoTexture::player).Field("target", &VideoTexture::target);
}

OKAVEL_REGISTER(VideoTexture)

} // namespace Okavel
