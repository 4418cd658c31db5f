#pragma once
// A video picker that also slides the picture sideways so that each video's
// subject sits in the frame (offsets fixed per index).
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/media/VideoPlayer.h"

#include <memory>
#include <optional>
#include <vector>

class VideoBase : public Okavel::Component {
    OKAVEL_COMPONENT(VideoBase, Okavel::Component)
public:
    Okavel::Ref<Okavel::VideoPlayer> aaa;
    std::vector<std::shared_ptr<Okavel::VideoClip>> videoClips;
    Okavel::Ref<Okavel::GameObject> videoImage;

    void Number(int gamer);
    // The picture's x for a video index; none leaves the picture where it is.
    static std::optional<float> OffsetFor(int gamer);

    static void Describe(Okavel::TypeBuilder<VideoBase>& t) {
        t.Field("aaa", &VideoBase::aaa);
        t.Field("videoClips", &VideoBase::videoClips);
        t.Field("videoImage", &VideoBase::videoImage);
        t.Operation("Number", &VideoBase::Number);
    }
};
