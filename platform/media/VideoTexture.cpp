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
    // The image shows the player's own texture: a new frame costs no copy here.
    if (!p->texture()) return;
    _shownVersion = p->frameVersion();
    image->texture = p->texture();
}

void VideoTexture::Describe(TypeBuilder<VideoTexture>& t) {
    t.Field("player", &VideoTexture::player).Field("target", &VideoTexture::target);
}

OKAVEL_REGISTER(VideoTexture)

} // namespace Okavel
