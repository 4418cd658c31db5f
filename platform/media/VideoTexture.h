#pragma once
// Shows a video player's picture on a raw image: each new decoded frame is
// copied into the image's texture, which the renderer uploads again.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/RawImage.h"

namespace Okavel {

class VideoTexture : public Component {
    OKAVEL_COMPONENT(VideoTexture, Component)
public:
    // The player on this object when not set.
    Ref<VideoPlayer> player;
    Ref<RawImage> target;

    static void Describe(TypeBuilder<VideoTexture>& t);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    long long _shownVersion = -1;
};

} // namespace Okavel
