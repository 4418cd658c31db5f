#pragma once
// Shows a video player's picture on a raw image: the image shares the player's
// texture, whose version tells the renderer to upload each new frame.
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
